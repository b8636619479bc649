# `cmake --install`: the game, its assets, a desktop entry, an icon, an AppStream entry and the
# manual page under the prefix. The installed game finds its assets in share/pairs or
# share/games/pairs beside its bin or games folder.
set(PAIRS_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/pairs CACHE STRING
    "Where the game's assets go, under the prefix (Debian: share/games/pairs)")
install(TARGETS pairs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PAIRS_ASSETS_DIR}/ DESTINATION ${PAIRS_INSTALL_DATADIR}/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pairs.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/net.pairsgame.pairs.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PAIRS_ASSETS_DIR}/pictures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME pairs.png)
install(FILES ${PAIRS_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

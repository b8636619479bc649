# `cmake --install`: the game, its assets, a desktop entry and an icon under the prefix. The
# installed game finds its assets in share/pairs beside its bin folder.
install(TARGETS pairs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PAIRS_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pairs/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pairs.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PAIRS_ASSETS_DIR}/pictures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME pairs.png)

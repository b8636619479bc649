# The browser build (configured with emcmake): the libraries come compiled to WebAssembly in
# PAIRS_WEB_LIBS (scripts/web_libs), the pictures and sounds from a desktop build's assets
# folder (PAIRS_ASSETS_DIR), since the asset maker runs on the build machine.
set(PAIRS_WEB_LIBS "" CACHE PATH "Where scripts/web_libs installed the WebAssembly libraries")
if(NOT EXISTS "${PAIRS_WEB_LIBS}/lib/libSDL2.a")
    message(FATAL_ERROR "No WebAssembly libraries in '${PAIRS_WEB_LIBS}': run scripts/web_libs")
endif()
if(NOT EXISTS "${PAIRS_ASSETS_DIR}/texts/faces.txt")
    message(FATAL_ERROR "No built assets in '${PAIRS_ASSETS_DIR}': build a desktop preset first")
endif()

# Its clang 14 lowers coroutines with the std::experimental types, as platform/engine/coroutine.h
# arranges, and warns at every coroutine that this will change.
string(APPEND CMAKE_CXX_FLAGS " -Wno-deprecated-experimental-coroutine")

function(pairs_web_library target archive)
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES
        INTERFACE_LINK_LIBRARIES "${PAIRS_WEB_LIBS}/lib/${archive};${ARGN}"
        INTERFACE_INCLUDE_DIRECTORIES "${PAIRS_WEB_LIBS}/include")
endfunction()

pairs_web_library(PkgConfig::ZLIB libz.a)
pairs_web_library(PkgConfig::PNG libpng16.a PkgConfig::ZLIB)
pairs_web_library(PkgConfig::SDL2 libSDL2.a)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY
    INTERFACE_INCLUDE_DIRECTORIES "${PAIRS_WEB_LIBS}/include/SDL2")
pairs_web_library(PkgConfig::FREETYPE libfreetype.a)
pairs_web_library(SQLite::SQLite3 libsqlite3.a)
set(FREETYPE_INCLUDE_DIRS "${PAIRS_WEB_LIBS}/include/freetype2")
# The game opens DejaVu Sans from the system's font folder: the page carries the build
# machine's (cut to what the game shows, by scripts/web_build) at the same place.
set(PAIRS_WEB_FONTS "" CACHE PATH "A folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(PAIRS_WEB_SANS ${PAIRS_WEB_FONTS}/DejaVuSans.ttf)
set(PAIRS_WEB_BOLD ${PAIRS_WEB_FONTS}/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${PAIRS_WEB_SANS} OR NOT EXISTS ${PAIRS_WEB_BOLD})
    message(FATAL_ERROR "No DejaVu Sans in '${PAIRS_WEB_FONTS}'")
endif()
# Nothing to generate here: the assets were made by the desktop build.
add_custom_target(pairs_assets)

# The page's files and everything the program reads, packed beside pairs.js.
# SDL's audio calls these from its own JavaScript, which the linker does not see. (A file: a
# dollar sign does not survive the build tool's quoting.)
file(WRITE ${CMAKE_BINARY_DIR}/web_js_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(pairs_web_program target)
    target_link_libraries(${target} PRIVATE PkgConfig::FREETYPE)
    # The sounds are made in the page from their recipe, with the asset maker's synthesiser.
    set(maker ${PROJECT_SOURCE_DIR}/tools/asset_maker)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/page_sounds.cpp
        ${maker}/synth.cpp ${maker}/recipe.cpp)
    target_include_directories(${target} PRIVATE ${maker})
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216
        -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
        "-sEXPORTED_FUNCTIONS=['_main','_pairs_back','_pairs_wake']"
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_js_functions.json"
        "SHELL:--preload-file ${PAIRS_ASSETS_DIR}@/assets"
        # The window and home-screen icons are the page's, not the game's.
        "SHELL:--exclude-file */icon.png" "SHELL:--exclude-file *icon_192.png"
        "SHELL:--exclude-file *icon_512.png"
        "SHELL:--exclude-file *.source" "SHELL:--exclude-file *.wav"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/sounds.txt@/assets/sounds.txt"
        # Each language's pictures and all but one of the sliding pictures come in packs of
        # their own (scripts/web_build), fetched when the player needs them.
        "SHELL:--exclude-file *_en.png" "SHELL:--exclude-file *_es.png"
        "SHELL:--exclude-file *_fr.png" "SHELL:--exclude-file *_de.png"
        "SHELL:--exclude-file *_it.png" "SHELL:--exclude-file *_pt.png"
        "SHELL:--exclude-file *puzzle_[12456].png"
        "SHELL:--preload-file ${PAIRS_WEB_SANS}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
        "SHELL:--preload-file ${PAIRS_WEB_BOLD}@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
    # The asset maker rewrites the face list on every run: new assets mean a new pairs.data.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PAIRS_ASSETS_DIR}/texts/faces.txt
        ${PROJECT_SOURCE_DIR}/assets/sounds.txt
        ${PAIRS_WEB_SANS} ${PAIRS_WEB_BOLD})
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

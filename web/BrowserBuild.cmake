# The browser build: the game's own sources, linked with SDL and its companions compiled to
# WebAssembly, made into a page in dist/web with the desktop build's Resources preloaded.
include(${CMAKE_CURRENT_LIST_DIR}/Libraries.cmake)

set(GLINTROW_DESKTOP_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
    "The desktop build, whose Resources the page preloads and whose icon it shows")
set(DESKTOP_RESOURCES ${GLINTROW_DESKTOP_BUILD}/Resources)

# What the page knows of the game's files that arrive after its first frame.
add_library(browser_late_files STATIC ${CMAKE_SOURCE_DIR}/web/late/LateFiles.cpp)
target_include_directories(browser_late_files PUBLIC ${CMAKE_SOURCE_DIR}/web/late)

# The parts of SDL_ttf and SDL_image the game uses, on FreeType and libjpeg.
add_library(browser_sdl_ttf STATIC ${CMAKE_SOURCE_DIR}/web/text/TtfApi.cpp
    ${CMAKE_SOURCE_DIR}/web/text/SolidText.cpp)
target_include_directories(browser_sdl_ttf PUBLIC ${CMAKE_SOURCE_DIR}/web/text)
target_link_libraries(browser_sdl_ttf PUBLIC browser_sdl PRIVATE freetype)

add_library(browser_sdl_image STATIC ${CMAKE_SOURCE_DIR}/web/image/ImageApi.cpp
    ${CMAKE_SOURCE_DIR}/web/image/ImageDecoding.cpp ${CMAKE_SOURCE_DIR}/web/image/LatePictures.cpp)
target_include_directories(browser_sdl_image PUBLIC ${CMAKE_SOURCE_DIR}/web/image
    PRIVATE /usr/include/stb)
target_link_libraries(browser_sdl_image PUBLIC browser_sdl PRIVATE browser_jpeg browser_late_files)

# The music and sound effects loaded after the first frame: the game's loads and plays of them
# reach SDL_mixer through web/mixer; of libmikmod's module loaders only the game's, S3M.
add_library(browser_deferred_sounds STATIC ${CMAKE_SOURCE_DIR}/web/mixer/DeferredSounds.cpp
    ${CMAKE_SOURCE_DIR}/web/mixer/ModuleLoaders.c)
target_include_directories(browser_deferred_sounds PUBLIC ${CMAKE_SOURCE_DIR}/web/mixer)
target_link_libraries(browser_deferred_sounds PUBLIC browser_sdl_mixer PRIVATE browser_late_files)
target_link_options(browser_deferred_sounds INTERFACE
    -Wl,--wrap=Mix_LoadWAV_RW -Wl,--wrap=Mix_PlayChannelTimed -Wl,--wrap=Mix_FreeChunk
    -Wl,--wrap=Mix_LoadMUS -Wl,--wrap=Mix_PlayMusic -Wl,--wrap=Mix_FreeMusic
    -Wl,--wrap=MikMod_RegisterAllLoaders)

add_library(browser_libraries INTERFACE)
target_link_libraries(browser_libraries INTERFACE browser_sdl browser_sdl_mixer
    browser_deferred_sounds browser_sdl_ttf browser_sdl_image)
set(GAME_LIBRARIES browser_libraries)

# The game's own code, defined after this, with WebAssembly's SIMD and emscripten's SSE on top of
# it: its blits take their SSE road here as on the desktop, four pixels at a time, and multiply
# whole 32-bit lanes as WebAssembly can.
# Its copies and fills are WebAssembly's own memory.copy and memory.fill.
add_compile_options(-msimd128 -msse4.1 -mbulk-memory)
add_link_options(-mbulk-memory)

# The Resources split into what the title screen needs, preloaded, and the rest, in data files
# the page fetches while the title shows (web/page/split_resources.py).
set(SPLIT_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(LATE_DATA_FILES glintrow-play.data glintrow-unplayed.data)
file(GLOB_RECURSE resource_files ${DESKTOP_RESOURCES}/*)
list(TRANSFORM LATE_DATA_FILES PREPEND ${SPLIT_RESOURCES}/ OUTPUT_VARIABLE late_data)
add_custom_command(OUTPUT ${SPLIT_RESOURCES}/first/late-files ${late_data}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/web/page/split_resources.py ${DESKTOP_RESOURCES}
        ${SPLIT_RESOURCES}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/page/split_resources.py ${resource_files} VERBATIM)
add_custom_target(split_resources DEPENDS ${SPLIT_RESOURCES}/first/late-files)

# glintrow_make_page(TARGET): links TARGET as the page's script and WebAssembly with the
# title's Resources preloaded, and gathers the page into GLINTROW_PAGE_DIR with the licences of all it holds.
set(GLINTROW_PAGE_DIR ${CMAKE_SOURCE_DIR}/dist/web CACHE PATH "Where the finished page goes")
function(glintrow_make_page target)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        # emscripten's small allocator: once started the game allocates only a few small
        # blocks a pass (the title's two texts), and the page's download is kilobytes smaller.
        -sMALLOC=emmalloc
        # binaryen's wasm-opt shrinks the linked WebAssembly for size; the code is compiled
        # for speed (-O3) before that, and a pass measured no slower.
        -Oz
        # The page writes the late files into the game's file system.
        -sEXPORTED_RUNTIME_METHODS=FS
        "SHELL:--preload-file ${SPLIT_RESOURCES}/first/Resources@/Resources"
        "SHELL:--preload-file ${SPLIT_RESOURCES}/first/late-files@/late-files")
    add_dependencies(${target} split_resources)
    # The page's own files and the Resources it preloads are gathered when the page is linked:
    # a change to any of them links it again, though nothing is compiled.
    file(GLOB page_files ${CMAKE_SOURCE_DIR}/web/page/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_files} ${resource_files}
        ${SPLIT_RESOURCES}/first/late-files)
    set(page ${GLINTROW_PAGE_DIR})
    set(licences ${page}/licences)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${licences}
        COMMAND ${CMAKE_COMMAND} -E copy
            $<TARGET_FILE_DIR:${target}>/glintrow.js $<TARGET_FILE_DIR:${target}>/glintrow.wasm
            $<TARGET_FILE_DIR:${target}>/glintrow.data ${late_data}
            ${CMAKE_SOURCE_DIR}/web/page/index.html ${CMAKE_SOURCE_DIR}/web/page/page.js
            ${CMAKE_SOURCE_DIR}/web/page/audio.js ${CMAKE_SOURCE_DIR}/web/page/audio-worklet.js
            ${CMAKE_SOURCE_DIR}/web/page/licences.html
            ${CMAKE_SOURCE_DIR}/web/page/manifest.webmanifest ${page}
        COMMAND ${CMAKE_COMMAND} -E copy
            ${GLINTROW_DESKTOP_BUILD}/icons/hicolor/64x64/apps/glintrow.png ${page}/glintrow.png
        COMMAND ${CMAKE_COMMAND} -E copy
            ${GLINTROW_DESKTOP_BUILD}/icons/web/glintrow-192.png
            ${GLINTROW_DESKTOP_BUILD}/icons/web/glintrow-512.png ${page}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${licences}/Glintrow-MIT.txt
        COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/Apache-2.0 ${licences}/Roboto-Apache-2.0.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/libsdl1.2/COPYING ${licences}/SDL-LGPL-2.1.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/sdl-mixer1.2/COPYING ${licences}/SDL_mixer-zlib.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/libmikmod/COPYING.LIB ${licences}/libmikmod-LGPL-2.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/libogg/COPYING ${licences}/libogg-BSD.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/libvorbis/COPYING ${licences}/libvorbis-BSD.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/freetype/docs/FTL.TXT ${licences}/FreeType-FTL.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/libjpeg-turbo/LICENSE.md ${licences}/libjpeg-turbo.md
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/libjpeg-turbo/README.ijg ${licences}/libjpeg-turbo-IJG.txt
        COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/libstb-dev/copyright ${licences}/stb.txt
        COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/emscripten/copyright ${licences}/Emscripten.txt
        VERBATIM)
    # Last, on the gathered page: the large files packed, the service worker with this build's
    # files, and the whole page as one zip beside its folder (dist/web: dist/glintrow-web.zip).
    get_filename_component(page_parent ${page} DIRECTORY)
    get_filename_component(page_name ${page} NAME)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND python3 ${CMAKE_SOURCE_DIR}/web/page/finish_page.py ${page}
            ${CMAKE_SOURCE_DIR}/web/page/service-worker.js ${page_parent}/glintrow-${page_name}.zip
        VERBATIM)
endfunction()

# The start of a module rendered by the browser's libmikmod, run under Node.js on the machine's
# files, to set beside the desktop's render.
add_executable(module_render EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/ModuleRender.cpp)
target_link_libraries(module_render PRIVATE browser_mikmod)
target_link_options(module_render PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
set_target_properties(module_render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# The game's sound effects loaded by its own SDLAudio and decoded as the page decodes them, run
# under Node.js on the machine's files, to set beside the desktop's.
add_executable(sound_dump EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/SoundDump.cpp)
target_link_libraries(sound_dump PRIVATE glintrow_core)
target_link_options(sound_dump PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    --pre-js ${CMAKE_SOURCE_DIR}/tests/web/NodeAudio.js)
set_target_properties(sound_dump PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# The browser build: the game's own sources, linked with SDL and its companions compiled to
# WebAssembly, made into a page in dist/web with the desktop build's Resources preloaded.
include(${CMAKE_CURRENT_LIST_DIR}/Libraries.cmake)

set(GLINTROW_DESKTOP_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
    "The desktop build, whose Resources the page preloads and whose icon it shows")
set(DESKTOP_RESOURCES ${GLINTROW_DESKTOP_BUILD}/Resources)

# What the page knows of the game's files that arrive after its first frame, and the pictures
# loaded from their stand-ins, filled in when they arrive: the game's picture loads reach
# SDL_image through web/late.
add_library(browser_late_files STATIC ${CMAKE_SOURCE_DIR}/web/late/LateFiles.cpp
    ${CMAKE_SOURCE_DIR}/web/late/LatePictures.cpp)
target_include_directories(browser_late_files PUBLIC ${CMAKE_SOURCE_DIR}/web/late)
target_link_libraries(browser_late_files PUBLIC browser_sdl_image)
target_link_options(browser_late_files INTERFACE -Wl,--wrap=IMG_LoadTyped_RW)

# The music and sound effects loaded after the first frame: the game's loads and plays of them
# reach SDL_mixer through web/mixer; of libmikmod's module loaders only the game's, S3M.
add_library(browser_deferred_sounds STATIC ${CMAKE_SOURCE_DIR}/web/mixer/DeferredSounds.cpp
    ${CMAKE_SOURCE_DIR}/web/mixer/ModuleLoaders.c)
target_include_directories(browser_deferred_sounds PUBLIC ${CMAKE_SOURCE_DIR}/web/mixer)
target_link_libraries(browser_deferred_sounds PUBLIC browser_sdl_mixer PRIVATE browser_late_files)
target_link_options(browser_deferred_sounds INTERFACE
    -Wl,--wrap=Mix_LoadWAV_RW -Wl,--wrap=Mix_PlayChannelTimed -Wl,--wrap=Mix_FreeChunk
    -Wl,--wrap=Mix_LoadMUSType_RW -Wl,--wrap=Mix_PlayMusic -Wl,--wrap=Mix_FreeMusic
    -Wl,--wrap=MikMod_RegisterAllLoaders)

add_library(browser_libraries INTERFACE)
target_link_libraries(browser_libraries INTERFACE browser_sdl browser_sdl_mixer
    browser_deferred_sounds browser_sdl_ttf browser_sdl_image browser_late_files)
set(GAME_LIBRARIES browser_libraries)

# The game's own code, defined after this, with WebAssembly's SIMD and emscripten's SSE on top of
# it: its blits take their SSE road here as on the desktop, four pixels at a time, and multiply
# whole 32-bit lanes as WebAssembly can.
# Its copies and fills are WebAssembly's own memory.copy and memory.fill.
add_compile_options(-msimd128 -msse4.1 -mbulk-memory)
add_link_options(-mbulk-memory)

# library_licence_copies(DIR OUT): commands that copy into DIR the licence files of every library
# the page is built from, from its sources, as web/libraries.tsv names them.
set(LIBRARY_TABLE ${CMAKE_SOURCE_DIR}/web/libraries.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LIBRARY_TABLE})
function(library_licence_copies dir out)
    file(STRINGS ${LIBRARY_TABLE} rows REGEX "^[^#]")
    set(commands)
    foreach(row IN LISTS rows)
        string(REPLACE "\t" ";" fields "${row}")
        list(GET fields 0 name)
        list(GET fields 3 files)
        string(REPLACE " " ";" files "${files}")
        foreach(pair IN LISTS files)
            string(REPLACE "=" ";" pair "${pair}")
            list(GET pair 0 file)
            list(GET pair 1 copy)
            list(APPEND commands
                COMMAND ${CMAKE_COMMAND} -E copy ${SOURCES}/${name}/${file} ${dir}/${copy})
        endforeach()
    endforeach()
    set(${out} ${commands} PARENT_SCOPE)
endfunction()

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
    library_licence_copies(${licences} copy_library_licences)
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
        ${copy_library_licences}
        COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/emscripten/copyright ${licences}/Emscripten.txt
        VERBATIM)
    # Last, on the gathered page: the large files packed, the page's files moved into a folder
    # named after their content, and the service worker with this build's files. The zip of the
    # whole page is made by `make web` once the sources are beside it.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND python3 ${CMAKE_SOURCE_DIR}/web/page/finish_page.py ${page}
            ${CMAKE_SOURCE_DIR}/web/page/service-worker.js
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

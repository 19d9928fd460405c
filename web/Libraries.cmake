# The libraries the game links, compiled to WebAssembly from the sources web/libraries.tsv lists
# (unpacked by scripts/web-sources.sh into GLINTROW_WEB_SOURCES): SDL 1.2 with the page's own
# video and audio drivers, SDL_mixer 1.2 with libmikmod and Ogg Vorbis, SDL_ttf 2.0 on FreeType
# for the game's text, SDL_image 1.2 on libjpeg and libpng with zlib for its pictures. Each is
# configured here the way Debian configures its desktop build, as far as the sound and the pixels
# go, and with nothing the page cannot use.
set(GLINTROW_WEB_SOURCES ${CMAKE_BINARY_DIR}/sources CACHE PATH "Unpacked Debian source packages")
set(SOURCES ${GLINTROW_WEB_SOURCES})
# Third-party code, compiled as its authors wrote it: their warnings are not ours to mend.
set(THIRD_PARTY_FLAGS -w)

# SDL 1.2: the core, software surfaces and blitters, events, files, and the page's drivers.
set(SDL_DIR ${SOURCES}/libsdl1.2)
file(GLOB SDL_SOURCES
    ${SDL_DIR}/src/*.c
    ${SDL_DIR}/src/audio/SDL_audio.c ${SDL_DIR}/src/audio/SDL_audiocvt.c
    ${SDL_DIR}/src/audio/SDL_mixer.c ${SDL_DIR}/src/audio/SDL_wave.c
    ${SDL_DIR}/src/cpuinfo/*.c
    ${SDL_DIR}/src/events/*.c
    ${SDL_DIR}/src/file/*.c
    ${SDL_DIR}/src/stdlib/*.c
    ${SDL_DIR}/src/thread/SDL_thread.c ${SDL_DIR}/src/thread/generic/*.c
    ${SDL_DIR}/src/timer/SDL_timer.c ${SDL_DIR}/src/timer/unix/*.c
    ${SDL_DIR}/src/video/*.c)
list(FILTER SDL_SOURCES EXCLUDE REGEX "SDL_yuv_mmx\\.c$")
set(SDL_DRIVERS ${CMAKE_SOURCE_DIR}/web/sdl/BrowserVideo.c ${CMAKE_SOURCE_DIR}/web/sdl/BrowserAudio.c)
add_library(browser_sdl STATIC ${SDL_SOURCES} ${SDL_DRIVERS})
# SDL's headers with the page's SDL_config.h in place of SDL's own.
set(SDL_HEADERS ${CMAKE_BINARY_DIR}/sdl-headers)
# SDL's own SDL_config.h is left out: copied over the page's and then rewritten, its time stamp
# would change at every configure and everything that includes SDL.h would be compiled again.
file(GLOB SDL_HEADER_FILES ${SDL_DIR}/include/*.h)
list(FILTER SDL_HEADER_FILES EXCLUDE REGEX "/SDL_config\\.h$")
file(COPY ${SDL_HEADER_FILES} DESTINATION ${SDL_HEADERS})
configure_file(${CMAKE_SOURCE_DIR}/web/sdl/SDL_config.h ${SDL_HEADERS}/SDL_config.h COPYONLY)
target_include_directories(browser_sdl PUBLIC ${SDL_HEADERS})
# The drivers reach SDL's private headers as SDL's dummy drivers do, from their folders.
target_include_directories(browser_sdl PRIVATE ${SDL_DIR}/src ${SDL_DIR}/src/video/dummy
    ${SDL_DIR}/src/audio/dummy)
# SDL's sources quiet; the drivers are the game's own code, warnings on as everywhere else.
set_source_files_properties(${SDL_SOURCES} PROPERTIES COMPILE_OPTIONS ${THIRD_PARTY_FLAGS})
set_source_files_properties(${SDL_DRIVERS} PROPERTIES COMPILE_OPTIONS "-Wno-unused-parameter;-msimd128")

# libogg and libvorbis: Ogg Vorbis for the sound effects.
set(OGG_DIR ${SOURCES}/libogg)
set(INCLUDE_INTTYPES_H 1)
set(INCLUDE_STDINT_H 1)
set(INCLUDE_SYS_TYPES_H 1)
set(SIZE16 int16_t)
set(USIZE16 uint16_t)
set(SIZE32 int32_t)
set(USIZE32 uint32_t)
set(SIZE64 int64_t)
set(USIZE64 uint64_t)
configure_file(${OGG_DIR}/include/ogg/config_types.h.in ${CMAKE_BINARY_DIR}/ogg/include/ogg/config_types.h @ONLY)
add_library(browser_ogg STATIC ${OGG_DIR}/src/bitwise.c ${OGG_DIR}/src/framing.c)
target_include_directories(browser_ogg PUBLIC ${OGG_DIR}/include ${CMAKE_BINARY_DIR}/ogg/include)
target_compile_options(browser_ogg PRIVATE ${THIRD_PARTY_FLAGS})

set(VORBIS_DIR ${SOURCES}/libvorbis)
file(GLOB VORBIS_SOURCES ${VORBIS_DIR}/lib/*.c)
list(FILTER VORBIS_SOURCES EXCLUDE REGEX "/(barkmel|psytune|tone|vorbisenc)\\.c$")
add_library(browser_vorbis STATIC ${VORBIS_SOURCES})
target_include_directories(browser_vorbis PUBLIC ${VORBIS_DIR}/include PRIVATE ${VORBIS_DIR}/lib)
target_link_libraries(browser_vorbis PUBLIC browser_ogg)
target_compile_options(browser_vorbis PRIVATE ${THIRD_PARTY_FLAGS})

# libmikmod: the modules. Debian's build: the high-quality mixer in, no SIMD, no sound drivers
# but the silent one SDL_mixer renders through.
set(MIKMOD_DIR ${SOURCES}/libmikmod)
file(GLOB MIKMOD_SOURCES
    ${MIKMOD_DIR}/loaders/*.c ${MIKMOD_DIR}/mmio/*.c ${MIKMOD_DIR}/depackers/*.c
    ${MIKMOD_DIR}/playercode/*.c)
add_library(browser_mikmod STATIC ${MIKMOD_SOURCES} ${MIKMOD_DIR}/drivers/drv_nos.c
    ${MIKMOD_DIR}/posix/strcasecmp.c)
target_include_directories(browser_mikmod PUBLIC ${MIKMOD_DIR}/include)
target_compile_definitions(browser_mikmod PUBLIC MIKMOD_STATIC
    PRIVATE MIKMOD_BUILD MIKMOD_UNIX=1 HAVE_FCNTL_H HAVE_INTTYPES_H HAVE_LIMITS_H HAVE_MALLOC_H
    HAVE_MEMORY_H HAVE_POSIX_MEMALIGN HAVE_SETENV HAVE_SNPRINTF HAVE_SRANDOM HAVE_STDINT_H
    HAVE_STDLIB_H HAVE_MEMCMP HAVE_STRING_H HAVE_STRSTR HAVE_SYS_STAT_H HAVE_SYS_TYPES_H
    HAVE_UNISTD_H)
target_compile_options(browser_mikmod PRIVATE ${THIRD_PARTY_FLAGS})

# SDL_mixer 1.2: WAVE, Ogg (effects) and MOD (music through libmikmod), linked in, not loaded.
set(MIXER_DIR ${SOURCES}/sdl-mixer1.2)
add_library(browser_sdl_mixer STATIC
    ${MIXER_DIR}/mixer.c ${MIXER_DIR}/music.c ${MIXER_DIR}/effect_position.c
    ${MIXER_DIR}/effect_stereoreverse.c ${MIXER_DIR}/effects_internal.c
    ${MIXER_DIR}/load_aiff.c ${MIXER_DIR}/load_voc.c ${MIXER_DIR}/load_ogg.c
    ${MIXER_DIR}/dynamic_ogg.c ${MIXER_DIR}/music_ogg.c ${MIXER_DIR}/dynamic_mod.c
    ${MIXER_DIR}/music_mod.c ${MIXER_DIR}/wavestream.c)
target_include_directories(browser_sdl_mixer PUBLIC ${MIXER_DIR})
target_compile_definitions(browser_sdl_mixer PRIVATE WAV_MUSIC OGG_MUSIC MOD_MUSIC)
target_link_libraries(browser_sdl_mixer PUBLIC browser_sdl browser_vorbis browser_mikmod)
target_compile_options(browser_sdl_mixer PRIVATE ${THIRD_PARTY_FLAGS})

# FreeType with the modules TrueType text needs, the auto-hinter among them, and none of its
# optional companions, as Debian's desktop build draws outlines.
set(FT_DISABLE_ZLIB ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BZIP2 ON CACHE BOOL "" FORCE)
set(FT_DISABLE_PNG ON CACHE BOOL "" FORCE)
set(FT_DISABLE_HARFBUZZ ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BROTLI ON CACHE BOOL "" FORCE)
set(SKIP_INSTALL_ALL ON)
add_subdirectory(${SOURCES}/freetype ${CMAKE_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
target_compile_options(freetype PRIVATE ${THIRD_PARTY_FLAGS})
target_compile_definitions(freetype PRIVATE "FT_CONFIG_MODULES_H=<FreeTypeModules.h>")
target_include_directories(freetype PRIVATE ${CMAKE_SOURCE_DIR}/web/freetype)
# Its gzip reader, unused by the page, on the page's zlib as on Debian's desktop: its own copy
# of zlib would define the same functions again.
target_compile_definitions(freetype PRIVATE FT_CONFIG_OPTION_SYSTEM_ZLIB)
target_link_libraries(freetype PRIVATE browser_zlib)

# libjpeg-turbo: decompression only, in plain C, as libjpeg62.
set(JPEG_DIR ${SOURCES}/libjpeg-turbo)
set(JPEG_LIB_VERSION 62)
set(VERSION 2.1.5)
set(LIBJPEG_TURBO_VERSION_NUMBER 2001005)
set(C_ARITH_CODING_SUPPORTED 1)
set(D_ARITH_CODING_SUPPORTED 1)
set(MEM_SRCDST_SUPPORTED 1)
set(BITS_IN_JSAMPLE 8)
set(BUILD debian)
set(INLINE "inline __attribute__((always_inline))")
set(THREAD_LOCAL "")
set(CMAKE_PROJECT_NAME libjpeg-turbo)
set(SIZE_T 4)
set(HAVE_BUILTIN_CTZL 1)
set(COPYRIGHT_YEAR 2022)
configure_file(${JPEG_DIR}/jconfig.h.in ${CMAKE_BINARY_DIR}/jpeg/jconfig.h)
configure_file(${JPEG_DIR}/jconfigint.h.in ${CMAKE_BINARY_DIR}/jpeg/jconfigint.h)
configure_file(${JPEG_DIR}/jversion.h.in ${CMAKE_BINARY_DIR}/jpeg/jversion.h)
set(CMAKE_PROJECT_NAME Glintrow)
foreach(name jdapimin jdapistd jdarith jdatasrc jdcoefct jdcolor jddctmgr jdhuff jdicc jdinput
             jdmainct jdmarker jdmaster jdmerge jdphuff jdpostct jdsample jdtrans jidctflt
             jidctfst jidctint jidctred jquant1 jquant2 jcomapi jutils jmemmgr jmemnobs jerror
             jaricom jsimd_none)
    list(APPEND JPEG_SOURCES ${JPEG_DIR}/${name}.c)
endforeach()
add_library(browser_jpeg STATIC ${JPEG_SOURCES})
target_include_directories(browser_jpeg PUBLIC ${JPEG_DIR} ${CMAKE_BINARY_DIR}/jpeg)
target_compile_options(browser_jpeg PRIVATE ${THIRD_PARTY_FLAGS})

# zlib and libpng: PNG reading, with libpng's own default configuration.
set(ZLIB_DIR ${SOURCES}/zlib)
add_library(browser_zlib STATIC ${ZLIB_DIR}/adler32.c ${ZLIB_DIR}/crc32.c ${ZLIB_DIR}/inffast.c
    ${ZLIB_DIR}/inflate.c ${ZLIB_DIR}/inftrees.c ${ZLIB_DIR}/zutil.c)
target_include_directories(browser_zlib PUBLIC ${ZLIB_DIR})
target_compile_options(browser_zlib PRIVATE ${THIRD_PARTY_FLAGS})

set(PNG_DIR ${SOURCES}/libpng1.6)
configure_file(${PNG_DIR}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/png/pnglibconf.h
    COPYONLY)
foreach(name png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans)
    list(APPEND PNG_SOURCES ${PNG_DIR}/${name}.c)
endforeach()
add_library(browser_png STATIC ${PNG_SOURCES})
target_include_directories(browser_png PUBLIC ${PNG_DIR} ${CMAKE_BINARY_DIR}/png)
target_link_libraries(browser_png PUBLIC browser_zlib)
target_compile_options(browser_png PRIVATE ${THIRD_PARTY_FLAGS})

# SDL_ttf 2.0 on FreeType, as its configure script sets it up on Linux.
set(TTF_DIR ${SOURCES}/SDL_ttf)
add_library(browser_sdl_ttf STATIC ${TTF_DIR}/SDL_ttf.c)
target_include_directories(browser_sdl_ttf PUBLIC ${TTF_DIR})
target_compile_definitions(browser_sdl_ttf PRIVATE HAVE_ALLOCA_H HAVE_ALLOCA)
target_link_libraries(browser_sdl_ttf PUBLIC browser_sdl PRIVATE freetype)
target_compile_options(browser_sdl_ttf PRIVATE ${THIRD_PARTY_FLAGS})

# SDL_image 1.2 with the formats of the game's Resources (JPEG, TGA, PNG, BMP), its JPEG and PNG
# libraries linked in, not loaded at run time, as Debian builds it. The other formats' files are
# compiled too, as SDL_image's table of formats names their functions: without their LOAD_
# definitions each is a loader that recognises nothing.
set(IMAGE_DIR ${SOURCES}/SDL_image)
file(GLOB IMAGE_SOURCES ${IMAGE_DIR}/IMG*.c)
add_library(browser_sdl_image STATIC ${IMAGE_SOURCES})
target_include_directories(browser_sdl_image PUBLIC ${IMAGE_DIR})
target_compile_definitions(browser_sdl_image PRIVATE LOAD_BMP LOAD_JPG LOAD_PNG LOAD_TGA)
target_link_libraries(browser_sdl_image PUBLIC browser_sdl PRIVATE browser_jpeg browser_png)
target_compile_options(browser_sdl_image PRIVATE ${THIRD_PARTY_FLAGS})

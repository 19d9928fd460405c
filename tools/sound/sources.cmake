# The game's music and sounds, synthesized by our own code: a library so the tests can run the
# very same generation.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

add_library(glintrow_sound STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Arrangement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Instruments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Loudness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoiseEffects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OggWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/S3mWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Score.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SongAutonomus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SongDataJack.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SongNetwork.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundEffects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Synth.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TonalEffects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Voices.cpp
)
target_include_directories(glintrow_sound PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(glintrow_sound PRIVATE PkgConfig::VORBIS)
target_link_libraries(glintrow_assets PRIVATE glintrow_sound)

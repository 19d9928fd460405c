# The game's pictures are painted with cairo; a library, so the tests can paint them too.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

add_library(glintrow_pictures STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AppIcons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonOverlays.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Buttons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FacetGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HintButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconDesign.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JewelAnimation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JewelCut.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JewelPainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JewelSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Noise.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Ornaments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pointers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectionCursor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StbImageWrite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TileSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowImage.cpp
)
target_include_directories(glintrow_pictures PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(glintrow_pictures PUBLIC PkgConfig::CAIRO)

target_include_directories(glintrow_assets PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(glintrow_assets PRIVATE glintrow_pictures)

# contact_sheet RESOURCES_DIR OUTPUT_PNG: every picture as the game loads and composes it.
add_executable(contact_sheet EXCLUDE_FROM_ALL
    ${CMAKE_CURRENT_LIST_DIR}/contact/ContactSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/contact/GameScenes.cpp
)
target_link_libraries(contact_sheet PRIVATE glintrow_pictures PkgConfig::SDL)

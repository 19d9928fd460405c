target_sources(glintrow_assets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Pictures.cpp)
target_include_directories(glintrow_assets PRIVATE ${CMAKE_SOURCE_DIR})

target_sources(glintrow_assets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Sounds.cpp)

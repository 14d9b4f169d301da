target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/register_level.cpp ${CMAKE_CURRENT_LIST_DIR}/level_state.cpp)

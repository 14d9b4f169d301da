target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sound_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/sound_manager_new.cpp)

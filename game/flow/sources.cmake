target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/game_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/play_movie1.cpp)

target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/user_prefs.cpp)

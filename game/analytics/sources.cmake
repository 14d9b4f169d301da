target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ga_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/tapdaq_ga_helper.cpp)

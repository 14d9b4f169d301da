target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/register_menus.cpp ${CMAKE_CURRENT_LIST_DIR}/menus_database.cpp)

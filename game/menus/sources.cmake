target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus_database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_navigator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mode_selection_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_selection_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locked_level_hint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pop_up.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stars_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_menu_listener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/santa_main_menu.cpp)

target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_navigator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mode_selection_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_selection_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locked_level_hint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pop_up.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stars_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_menu_listener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/santa_main_menu.cpp)
# The store, its coin counter and the rate-us window.
target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/coins_counter.cpp ${CMAKE_CURRENT_LIST_DIR}/store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rate_us_menu.cpp)
# The settings popup's own controls, the controls menu and the frame-rate counter.
target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/settings_panel.cpp ${CMAKE_CURRENT_LIST_DIR}/controls_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_rate_counter.cpp ${CMAKE_CURRENT_LIST_DIR}/register_settings.cpp)

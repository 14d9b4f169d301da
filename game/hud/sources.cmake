target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_hud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_health_bars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/on_click_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud_button_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/friend_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_problem_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/touch_input_button.cpp)

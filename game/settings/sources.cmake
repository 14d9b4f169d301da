target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/key_bindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_rate_counter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_settings.cpp)

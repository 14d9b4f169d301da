target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/key_bindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/old_settings_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_settings.cpp)

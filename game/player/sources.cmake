target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_movement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fps_animator_smb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/health.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_effects_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smooth_follow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/autoplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/character_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swipe_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thrown_weapon.cpp)

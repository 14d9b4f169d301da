target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_world.cpp
  ${CMAKE_CURRENT_LIST_DIR}/self_deactivator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_bridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_ai.cpp
  ${CMAKE_CURRENT_LIST_DIR}/npc_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_flash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_fade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_bounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_spawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/binnacle_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/binnacle_tracked_object_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arrow_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radar_state.cpp)

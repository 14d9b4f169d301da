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
  ${CMAKE_CURRENT_LIST_DIR}/animal_behaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animal_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/self_destroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/destroy_after.cpp
  ${CMAKE_CURRENT_LIST_DIR}/on_collision_effect_destroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotate_around.cpp)

target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/references.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gameplay_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/activation_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/racer_route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/race_standing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/day_and_night_system.cpp)

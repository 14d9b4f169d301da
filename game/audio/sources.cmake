target_sources(bf_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_duck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager_new.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ambient_caller.cpp)

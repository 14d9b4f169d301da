target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/game_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/play_movie1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_fader.cpp ${CMAKE_CURRENT_LIST_DIR}/play_movie.cpp ${CMAKE_CURRENT_LIST_DIR}/quality.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_ui_resolution.cpp ${CMAKE_CURRENT_LIST_DIR}/spinner_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_register.cpp ${CMAKE_CURRENT_LIST_DIR}/story_board_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/back_key.cpp)
target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/menus_database.cpp)
# The splash clip plays through the engine's video facility.
target_link_libraries(bf_game PUBLIC bf_video)

target_sources(bf_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/register_ads.cpp ${CMAKE_CURRENT_LIST_DIR}/ads_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tapdaq_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/tapdaq_ui_manager.cpp)

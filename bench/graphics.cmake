# Frame cost of the main menu drawn offscreen on the software rasterizer (include from
# bench/CMakeLists.txt).
if(TARGET bf_graphics AND TARGET bf_game)
  add_executable(bench_graphics ${CMAKE_CURRENT_LIST_DIR}/graphics_bench.cpp)
  target_link_libraries(bench_graphics PRIVATE bf_graphics bf_game benchmark::benchmark)
  target_compile_definitions(bench_graphics PRIVATE BF_GAME_ASSETS="${BF_ASSET_DIR}")
endif()

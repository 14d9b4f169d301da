# Level loading time and per-frame cost of the first level and the race, headless, with the
# autoplayer playing (include from bench/CMakeLists.txt).
add_executable(bench_gameplay ${CMAKE_CURRENT_LIST_DIR}/gameplay_bench.cpp)
target_link_libraries(bench_gameplay PRIVATE bf_game)
target_compile_definitions(bench_gameplay PRIVATE BF_GAME_ASSETS="${BF_ASSET_DIR}")

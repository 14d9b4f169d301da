# Every third-party library comes from Debian's packages (tools/install-deps.sh); the browser build
# has its own list (WebDependencies.cmake).
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
else()
  find_package(Threads REQUIRED)
  find_package(glm REQUIRED)
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  # Fonts are looked up through fontconfig on the desktop; the page carries its own.
  find_package(Fontconfig REQUIRED)
  find_package(OpenAL REQUIRED)
  pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
  # The GL loader: libepoxy, for desktop GL and GLES alike.
  add_library(bf_gl INTERFACE)
  target_link_libraries(bf_gl INTERFACE PkgConfig::EPOXY)
endif()

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION "${${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

# tweeny is header only and ships no CMake config.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h PATHS ${BF_HOST_HEADERS} REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE "${TWEENY_INCLUDE_DIR}")

if(BF_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BF_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

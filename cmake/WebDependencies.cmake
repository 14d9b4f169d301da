# The browser build (tools/web/build.sh): SDL2, fmt, yaml-cpp, Bullet, Recast/Detour, FreeType, Ogg
# and Vorbis built for WebAssembly from Debian's source packages into BF_WEB_PREFIX; the header-only
# libraries are the host's Debian packages, linked into BF_WEB_PREFIX/host-include so that no other
# host header is in reach; GL (WebGL 2) and OpenAL (Web Audio) come with emscripten.
set(BF_WEB_PREFIX "" CACHE PATH "Where tools/web/build.sh installed the WebAssembly libraries")
set(BF_HOST_HEADERS "${BF_WEB_PREFIX}/host-include")

foreach(lib glm nlohmann_json CLI11)
  add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${lib}::${lib} SYSTEM INTERFACE "${BF_HOST_HEADERS}")
endforeach()

# stb's image reader and writer, compiled here: Debian ships them as a host library.
add_library(bf_web_stb STATIC ${CMAKE_SOURCE_DIR}/platform/render/src/web/stb_implementation.c)
target_include_directories(bf_web_stb SYSTEM PUBLIC "${BF_HOST_HEADERS}/stb")
add_library(PkgConfig::STB ALIAS bf_web_stb)

add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

add_library(bf_gl INTERFACE)
target_link_options(bf_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Exceptions are on (the command line's parser reports with them) and nothing is threaded.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 over libc++ 13 finds the coroutine types only in std::experimental, and says so per routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

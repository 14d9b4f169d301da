# Project-wide compile flags: warnings (errors in CI) and the optional sanitizers.
add_library(bf_options INTERFACE)
target_compile_options(bf_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(BF_WARNINGS_AS_ERRORS)
  target_compile_options(bf_options INTERFACE -Werror)
endif()
if(BF_FUZZ)
  # Coverage for libFuzzer plus its sanitizers; clang's UBSan also checks float-to-int casts.
  target_compile_options(bf_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                                              -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(bf_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(BF_SANITIZE)
  target_compile_options(bf_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(bf_options INTERFACE -fsanitize=address,undefined)
  # Every executable that links the project's code carries the runtime's defaults (see the file).
  target_sources(bf_options INTERFACE
    "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp>")
endif()

# bf_add_library(NAME DIR SOURCES... [DEPS ...]): one engine or game library with its public headers in DIR/include.
function(bf_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  target_link_libraries(${name} PUBLIC bf_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# The hardening a distribution expects of a binary it ships: position-independent executables,
# the stack protector, fortified libc calls (they need optimisation, so not in Debug builds, and they
# get in the way of the sanitizers' own checks) and a read-only relocation table bound at start-up.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(bf_options INTERFACE -fstack-protector-strong)
if(NOT BF_SANITIZE AND NOT BF_FUZZ)
  target_compile_options(bf_options INTERFACE
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
target_link_options(bf_options INTERFACE -Wl,-z,relro -Wl,-z,now)

# Debian's hardening for the optimised native builds: position-independent executables, fortified C library calls,
# stack protection and read-only relocations bound at start-up. The sanitizer and fuzz builds bring their own
# instrumentation, and the browser build has none of these.
if(EMSCRIPTEN OR VOLTARIKUM_SANITIZE OR VOLTARIKUM_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# _FORTIFY_SOURCE works only with optimisation; a debug build would warn about it in every file.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2> -fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)

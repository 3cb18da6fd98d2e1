find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)
# The project's scripts (and so its CI) let warnings fail the build of our own code; third-party headers
# come in as system headers and stay quiet. Left off, any compiler, build type or distribution's flags still
# build the project, whatever new warnings they bring.
option(NX_WARNINGS_AS_ERRORS "Fail the build on a compiler warning" OFF)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${NX_WARNINGS_AS_ERRORS})
# At -O3 gcc 12 misreads std::string, std::variant and vector comparisons inlined from its own standard
# library (overlapping copies, uninitialised variant storage, over-long reads that cannot happen): those stay
# warnings there.
add_compile_options(
  "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-error=restrict;-Wno-error=maybe-uninitialized;-Wno-error=stringop-overread>")

# A program records only the shared libraries it calls into, whatever the compiler's default: fewer for the
# dynamic loader to map and relocate at every start.
add_link_options(LINKER:--as-needed)

if(NX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # gcc's uninitialised-use analysis misreads the sanitizers' instrumentation of std::variant and std::string;
  # the plain build keeps the warning.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  add_link_options(-fsanitize=address,undefined)
endif()


# What keeps a cold build short, for every test program alike (Targets.cmake applies it, so a test folder
# added later needs nothing of its own):
# - A precompiled header for the tests. Nine tenths of what a test's source file reads are the standard
#   library's and GoogleTest's headers, parsed again for every file; with gcc one precompiled header of them
#   is made once and reused by every test program. Only for the tests: gcc 12 does not carry the standard
#   library's own "diagnostic ignored" pragmas through a precompiled header, so optimised code (the
#   libraries') would meet false stringop and array-bounds warnings that the library silences; the tests are
#   compiled without optimisation, where those warnings do not arise. The headers come in before a file's
#   own includes: a test that forgets a standard include still compiles here.
# - lld links, where it is installed: a fraction of the default linker's time on these large programs.

set(NX_PCH_TEST_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility>
  <variant> <vector> <gmock/gmock.h> <gtest/gtest.h>)

# nx_reuse_test_precompiled_header(<target>): the test program's sources start from the shared precompiled
# header. The header's own target is made on first use, within the tests' folder, so that it takes the
# tests' flags (-O0 among them); gcc checks that they match (-Winvalid-pch, which CMake adds).
function(nx_reuse_test_precompiled_header target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(host nx_test_pch)
  if(NOT TARGET ${host})
    set(source ${CMAKE_BINARY_DIR}/pch/tests.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The tests' precompiled header's own source: empty.\n")
    add_library(${host} OBJECT ${source})
    # Test programs are executables, position-independent as executables are.
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    # Some test programs are threaded through the drawing libraries' flags: all are, so the macros match.
    target_compile_options(${host} PRIVATE -fPIE -pthread)
    target_link_libraries(${host} PRIVATE GTest::gmock GTest::gtest)
    target_precompile_headers(${host} PRIVATE ${NX_PCH_TEST_HEADERS})
  endif()
  target_compile_options(${target} PRIVATE -pthread)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# ccache caches a compile that starts from a precompiled header only when told to trust the header's macros
# and time stamps.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

find_program(NX_LLD ld.lld)
if(NX_LLD)
  add_link_options(-fuse-ld=lld)
endif()

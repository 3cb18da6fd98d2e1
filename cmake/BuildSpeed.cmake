# What keeps a cold build short, for every library and test program alike (Targets.cmake applies it, so a
# folder added later needs nothing of its own):
# - Precompiled headers. Most of what a source file reads are the standard library's headers (and a test's,
#   GoogleTest's), parsed again for every file. With gcc, one precompiled header per kind of target is made
#   once, with that kind's flags, and reused by every target of the kind: the tests' holds the standard
#   headers they use and GoogleTest's; the libraries' only the standard headers that do not bring in
#   <bits/char_traits.h>. gcc 12 does not carry a header's "diagnostic ignored" pragmas through a
#   precompiled header, and that header silences false stringop and array-bounds warnings that optimised
#   code (the libraries', not the tests' at -O0) would otherwise meet. The headers come in before a file's
#   own includes: a file that forgets a standard include still compiles here (clang's build finds it).
# - lld links, where it is installed: a fraction of the default linker's time on these large programs.

set(NX_PCH_LIBRARY_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <optional> <set> <tuple> <unordered_map> <utility>
  <variant> <vector>)
set(NX_PCH_TEST_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility>
  <variant> <vector> <gmock/gmock.h> <gtest/gtest.h>)

# nx_reuse_precompiled_header(<target> LIBRARY|TEST): the target's sources start from its kind's shared
# precompiled header. The header's own target is made on first use, within the folders of that kind, so
# that it takes their flags (the tests' -O0 among them); gcc checks that they match (-Winvalid-pch, which
# CMake adds, fails a file whose flags do not).
function(nx_reuse_precompiled_header target kind)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  string(TOLOWER ${kind} name)
  set(host nx_${name}_pch)
  if(NOT TARGET ${host})
    set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own source: empty.\n")
    add_library(${host} OBJECT ${source})
    target_compile_options(${host} PRIVATE -pthread)
    if(kind STREQUAL "TEST")
      # Test programs are executables, position-independent as executables are.
      set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${host} PRIVATE -fPIE)
      target_link_libraries(${host} PRIVATE GTest::gmock GTest::gtest)
      target_precompile_headers(${host} PRIVATE ${NX_PCH_TEST_HEADERS})
    else()
      target_precompile_headers(${host} PRIVATE ${NX_PCH_LIBRARY_HEADERS})
    endif()
  endif()
  # Some targets are threaded through the drawing libraries' flags: all are, so that the macros match.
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

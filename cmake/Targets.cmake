# nx_library(<name> [MODULE] [FOLDERS <subfolders...>] [DEPS <targets...>] [PRIVATE_DEPS <targets...>]): a
# static library of every .cpp in the calling folder (or only in the given subfolders of it), recursively,
# except program entry points (main.cpp). DEPS are the libraries its headers use too, PRIVATE_DEPS those only
# its sources use. A library of headers alone (no .cpp) is an interface library. MODULE makes a shared
# object that programs load only when they use it (platform/foundation/Modules.h), as <name>.so in
# NX_MODULE_DIR; it exports only what it marks so. The layer check (Layers.cmake) holds each library to the
# headers of the libraries it declares.
include(${CMAKE_CURRENT_LIST_DIR}/BuildSpeed.cmake)
set(NX_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)
function(nx_library name)
  cmake_parse_arguments(ARG "MODULE" "" "FOLDERS;DEPS;PRIVATE_DEPS" ${ARGN})
  file(RELATIVE_PATH here ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(folders ${here})
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND "${here}/" OUTPUT_VARIABLE folders)
  endif()
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(ARG_MODULE)
    add_library(${name} MODULE ${sources})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${NX_MODULE_DIR}
                                             CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  elseif(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    nx_reuse_precompiled_header(${name} LIBRARY)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(TARGET ${name} PROPERTY NX_FOLDERS ${folders})
  set_property(GLOBAL APPEND PROPERTY NX_LIBRARIES ${name})
endfunction()

# nx_test(<name> [TIMEOUT <seconds>] DEPS <targets...>): one GoogleTest program of every .cpp in the calling
# folder; each of its tests is stopped after TIMEOUT seconds (300 unless given).
function(nx_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} nx_test_support GTest::gmock GTest::gtest_main)
  nx_reuse_precompiled_header(${name} TEST)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Sanitized code runs several times slower, and more again on a loaded machine: the window-picture tour,
  # some 2.5 minutes under the sanitizers alone, takes 22 at a load of three times the cores and 35 at five.
  if(NX_SANITIZE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 8")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# nx_bench(<name> DEPS <targets...>): one Google Benchmark program of every .cpp in the calling folder,
# except the entry points (main.cpp) of helper programs the benchmark runs.
function(nx_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# nx_link_whole(<target> <library>): links every object of a library whose objects register themselves
# (screens, tour stops) with nothing else referring to them; as linker options, since a library the target
# links may link it plainly too.
function(nx_link_whole target library)
  target_link_libraries(${target} PRIVATE ${library})
  target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${library}>,--no-whole-archive")
endfunction()

# The include check that ctest runs (test "layers"): every quoted include must stay within its folder's
# layer (Layers.cmake) and within the headers of the libraries its library declares, directly or as they
# pass on (what nx_library was given as DEPS, not PRIVATE_DEPS of a dependency). Call once, after every
# library is made.

# The libraries whose headers `library` may include besides its own.
function(nx_declared_libraries library out)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(queue ${library} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(queue ${library} LINK_LIBRARIES)
  endif()
  set(seen)
  while(queue)
    list(POP_FRONT queue dependency)
    if(dependency MATCHES "^\\$<" OR NOT TARGET ${dependency} OR dependency IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dependency})
    get_target_property(passed ${dependency} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND queue ${passed})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(nx_add_layer_check)
  get_property(libraries GLOBAL PROPERTY NX_LIBRARIES)
  set(map "set(NX_LIBRARIES ${libraries})\n")
  foreach(library IN LISTS libraries)
    get_target_property(folders ${library} NX_FOLDERS)
    nx_declared_libraries(${library} declared)
    list(FILTER declared INCLUDE REGEX "^nx_")
    string(APPEND map "set(NX_FOLDERS_${library} ${folders})\nset(NX_DECLARED_${library} ${declared})\n")
  endforeach()
  set(map_file ${CMAKE_BINARY_DIR}/layers/Libraries.cmake)
  file(CONFIGURE OUTPUT ${map_file} CONTENT "${map}" @ONLY)
  add_test(NAME layers
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLIBRARIES=${map_file}
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
endfunction()

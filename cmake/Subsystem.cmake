# stairs_subsystem(<name> [DEPS <targets>...])
# One static library per subsystem folder, built from the sources found in it.
function(stairs_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  stairs_register_library(stairs_${name})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A folder whose first sources are still to come.
    add_library(stairs_${name} INTERFACE)
    target_include_directories(stairs_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(stairs_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(stairs_${name} STATIC ${srcs})
  target_include_directories(stairs_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(stairs_${name} PUBLIC ${ARG_DEPS})
endfunction()

# stairs_tests(<name> [DEPS <targets>...])
# One test program per folder of tests/, registered with CTest test by test.
function(stairs_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} stairs_test_support GTest::gtest
                        GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE
    STAIRS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" STAIRS_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "HOST_MODE=headless")
endfunction()

# stairs_register_library(<target>)
# Notes a library of the program, with its folder, for the library map.
function(stairs_register_library target)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY STAIRS_LIBRARIES ${target})
  set_property(GLOBAL PROPERTY STAIRS_LIBRARY_FOLDER_${target} ${folder})
endfunction()

# stairs_write_library_map(<file>)
# One line per library: its name, its folder and the program's libraries it
# links. The test of docs/ARCHITECTURE.md's library table reads it.
function(stairs_write_library_map file)
  get_property(libraries GLOBAL PROPERTY STAIRS_LIBRARIES)
  set(map "")
  foreach(lib IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY STAIRS_LIBRARY_FOLDER_${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${lib} LINK_LIBRARIES)
    endif()
    set(line "${lib} ${folder}")
    foreach(dep IN LISTS deps)
      if(dep MATCHES "^stairs_")
        string(APPEND line " ${dep}")
      endif()
    endforeach()
    string(APPEND map "${line}\n")
  endforeach()
  file(WRITE ${file} "${map}")
endfunction()

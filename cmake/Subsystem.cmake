# stairs_subsystem(<name> [DEPS <targets>...])
# One static library per subsystem folder, built from the sources found in it.
function(stairs_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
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

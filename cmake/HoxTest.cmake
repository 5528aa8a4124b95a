# hox_test(NAME SOURCES a_test.cpp ... LIBS lib ... [ENVIRONMENT VAR=value ...]
#          [RESOURCE_LOCK name])
# One GoogleTest executable per module; each test case becomes a CTest test.
# Tests that hold the same lock never run side by side.
function(hox_test name)
  if(NOT HOX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(WIN32)
    # Under wine every process sets the registry's zone from its host TZ as it
    # starts: one TZ for all keeps the zone still while tests run side by
    # side, and one with daylight time shows the local zone's rules at work.
    list(APPEND ARG_ENVIRONMENT TZ=Europe/Berlin)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # One translation unit per test program: gtest.h is most of each test
  # file's compile time, and every CI step builds the suite.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main hox::warnings)
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" ${lock})
endfunction()

# hox_skipped_test(NAME MESSAGE): a test that cannot run in this build: it
# prints MESSAGE, what it lacks, and CTest reports it as skipped.
function(hox_skipped_test name message)
  # The message goes by a file, where neither the shell nor CMake's lists
  # read any character of it.
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${name}.skipped")
  file(WRITE "${file}" "${message}\n")
  add_test(NAME ${name} COMMAND sh -c "cat \"$1\"; exit 77" sh "${file}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

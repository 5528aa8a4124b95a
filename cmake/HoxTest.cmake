# hox_test(NAME SOURCES a_test.cpp ... LIBS lib ... [ENVIRONMENT VAR=value ...])
# One GoogleTest executable per module; each test case becomes a CTest test.
function(hox_test name)
  if(NOT HOX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

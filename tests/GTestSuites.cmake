# Run by the build after a test binary links (see talymar_add_gtest_suites in
# tests/CMakeLists.txt): asks the binary for its test cases and writes its suites, with how
# many cases each holds, as a CMake list ctest reads back to make one entry per suite.
#
# Expects TEST_EXECUTABLE and SUITES_FILE.
cmake_minimum_required(VERSION 3.16)

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# A line without indentation names a suite ("Name." maybe followed by a "# TypeParam"
# comment); the indented lines under it are its cases.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(count 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^Running main")
    continue()
  endif()
  if(line MATCHES "^  ")
    if(suites STREQUAL "")
      message(FATAL_ERROR "a test case before any suite in ${TEST_EXECUTABLE}: ${line}")
    endif()
    math(EXPR count "${count} + 1")
  else()
    if(NOT suites STREQUAL "")
      string(APPEND suites " ${count}\n")
    endif()
    string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
    if(suite MATCHES "[][ ;#\\\\]")
      message(FATAL_ERROR "a suite name ctest cannot carry: ${suite}")
    endif()
    string(APPEND suites "  ${suite}")
    set(count 0)
  endif()
endforeach()
if(NOT suites STREQUAL "")
  string(APPEND suites " ${count}\n")
endif()
file(WRITE "${SUITES_FILE}" "set(TALYMAR_SUITES\n${suites})\n")

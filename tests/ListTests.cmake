# cmake -D EXECUTABLE=... -D FILTER=... -D SUFFIX=... -D WORKING_DIRECTORY=... -D OUTPUT=... -P ListTests.cmake
# Writes OUTPUT, a ctest script with a test for each GoogleTest case of EXECUTABLE that FILTER lets
# through, named Suite.Test with SUFFIX (a parameter by its label, never by its bytes), and the
# list of their names in mirelo_listed_tests, to which DiscoverTests.cmake gives their properties.
cmake_minimum_required(VERSION 3.20)

# The deadline guards against a hang: listing takes a fraction of a second.
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests --gtest_filter=${FILTER}
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  TIMEOUT 120
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests ended with ${result}:\n${listing}${errors}")
endif()

# "Suite." (with "  # TypeParam = ..." for a typed suite), then "  Test" (with "  # GetParam() = ...").
# Names hold no brackets or semicolons; a parameter's bytes in a comment may, and would split or join
# the lines of the list.
foreach(special "[" "]" ";")
  string(REPLACE "${special}" " " listing "${listing}")
endforeach()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(names "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  ([^ #]+)( +#.*)?$")
    if(NOT suite)
      message(FATAL_ERROR "${EXECUTABLE}: a test before its suite in the listing:\n${listing}")
    endif()
    set(case ${CMAKE_MATCH_1})
    set(full "${suite}.${case}")
    string(REGEX REPLACE "^DISABLED_" "" shown_suite "${suite}")
    string(REGEX REPLACE "^DISABLED_" "" shown_case "${case}")
    set(name "${shown_suite}.${shown_case}${SUFFIX}")
    string(APPEND script "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${full}]==])\n")
    if(NOT full STREQUAL "${shown_suite}.${shown_case}")
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
    string(APPEND names " [==[${name}]==]")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${EXECUTABLE}: a line of the listing that names no suite or test: '${line}'\n${listing}")
  endif()
endforeach()
# A filter that lets nothing through is a mistake, not an empty set of tests.
if(names STREQUAL "")
  message(FATAL_ERROR "${EXECUTABLE}: no test passes the filter '${FILTER}'")
endif()
file(WRITE ${OUTPUT} "${script}set(mirelo_listed_tests${names})\n")

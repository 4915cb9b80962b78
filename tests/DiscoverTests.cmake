# mirelo_discover_tests(TARGET [FILTER gtest-filter] [SUFFIX text] [CTEST_FILE file] [PROPERTIES name value ...]):
# each GoogleTest case of TARGET that FILTER lets through becomes a ctest test of its own, named
# Suite.Test with SUFFIX, listed after every link of TARGET (ListTests.cmake).
#
# A case is filed as skipped by its process's exit code alone (77, which the tests' main returns when
# every test it ran skipped and none failed): CMake's gtest_discover_tests also sets a
# SKIP_REGULAR_EXPRESSION on "[  SKIPPED ]", which files a process that printed a skip line and then
# failed, or exited with a failure, as a skip; a later set_tests_properties cannot take it off (ctest
# adds to it).
#
# The tests go to the current directory's tests, or with CTEST_FILE into that file alone, for a ctest
# run of their own.
set(MIRELO_LIST_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTests.cmake)
set(MIRELO_SKIP_RETURN_CODE 77)

function(mirelo_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FILTER;SUFFIX;CTEST_FILE" "PROPERTIES")
  if(NOT ARG_FILTER)
    set(ARG_FILTER "*")
  endif()
  # One listing per call: a target may be listed several times with other filters and suffixes.
  get_property(count TARGET ${target} PROPERTY MIRELO_LISTINGS)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY MIRELO_LISTINGS ${count})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}.listing${count})

  # The properties are written here, at configure time, so that a new value needs no new link.
  set(properties "WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] SKIP_RETURN_CODE ${MIRELO_SKIP_RETURN_CODE}")
  list(LENGTH ARG_PROPERTIES length)
  math(EXPR odd "${length} % 2")
  if(odd)
    message(FATAL_ERROR "mirelo_discover_tests(${target}): PROPERTIES takes names and values in pairs")
  endif()
  set(index 0)
  while(index LESS length)
    list(GET ARG_PROPERTIES ${index} name)
    math(EXPR index "${index} + 1")
    list(GET ARG_PROPERTIES ${index} value)
    math(EXPR index "${index} + 1")
    if(name STREQUAL "SKIP_REGULAR_EXPRESSION")
      message(FATAL_ERROR "mirelo_discover_tests(${target}): a skip is told by the exit code alone")
    endif()
    string(APPEND properties " ${name} [==[${value}]==]")
  endwhile()

  file(WRITE ${base}.include.cmake
    "if(EXISTS [==[${base}.tests.cmake]==])\n"
    "  include([==[${base}.tests.cmake]==])\n"
    "  set_tests_properties(\${mirelo_listed_tests} PROPERTIES ${properties})\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")

  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${base}.tests.cmake
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}> -D FILTER=${ARG_FILTER}
      -D SUFFIX=${ARG_SUFFIX} -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D OUTPUT=${base}.tests.cmake
      -P ${MIRELO_LIST_TESTS_SCRIPT}
    VERBATIM)
  # A change to the listing script lists the tests again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${MIRELO_LIST_TESTS_SCRIPT})

  if(ARG_CTEST_FILE)
    file(WRITE ${ARG_CTEST_FILE} "include([==[${base}.include.cmake]==])\n")
  else()
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}.include.cmake)
  endif()
endfunction()

# Run by CTest before the tests (see brask_test): lists a test program's cases and writes
# one CTest test per GoogleTest suite, "<prefix>:<suite>", which runs that suite's cases in
# one process (--gtest_filter=<suite>.*); a suite whose every case skipped is reported as
# skipped (the programs' main ends with 77 then, tests/support/gtestMain.cpp).
#
# brask_write_suite_tests(EXECUTABLE <file> PREFIX <prefix> LABEL <label>
#                         WORKING_DIRECTORY <dir> TIMEOUT <seconds> OUTPUT <file>
#                         [ENVIRONMENT <VAR=value...>])

function(brask_write_suite_tests)
  cmake_parse_arguments(ARG "" "EXECUTABLE;PREFIX;LABEL;WORKING_DIRECTORY;TIMEOUT;OUTPUT"
                        "ENVIRONMENT" ${ARGN})
  execute_process(COMMAND ${ARG_EXECUTABLE} --gtest_list_tests
                  WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot list the tests of ${ARG_EXECUTABLE} (${result}):\n${listing}${errors}")
  endif()
  # A suite line is "<suite>." at the start of a line, maybe followed by "  # TypeParam = ...".
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  if(NOT suites)
    message(FATAL_ERROR "${ARG_EXECUTABLE} lists no test")
  endif()
  set(script "")
  foreach(suite IN LISTS suites)
    set(test "${ARG_PREFIX}:${suite}")
    string(APPEND script
      "add_test([==[${test}]==] [==[${ARG_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES LABELS [==[${ARG_LABEL}]==]"
      " WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==] TIMEOUT ${ARG_TIMEOUT}"
      " SKIP_RETURN_CODE 77"
      " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE ${ARG_OUTPUT} "${script}")
endfunction()

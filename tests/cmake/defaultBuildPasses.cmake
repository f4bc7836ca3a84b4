# cmake -DSOURCE_DIR=<source> -DWORK_DIR=<folder> -DGENERATOR=<generator> -DCXX=<c++> -DCC=<cc>
#       -P defaultBuildPasses.cmake
# Configures the source with the defaults (RelWithDebInfo, tests on, BRASK_WERROR off) in
# WORK_DIR and runs its build-configuration tests (label cmake, this one aside) there: each
# passes or is skipped with its reason. The folder is removed afterwards.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
                        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${CXX}
                        -DCMAKE_C_COMPILER=${CC}
                RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(configured EQUAL 0)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure -L "^cmake$"
                          -E "^cmake:ADefaultBuild"
                  WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE ran OUTPUT_VARIABLE tested ERROR_VARIABLE tested)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "a build with the defaults does not configure:\n${output}")
endif()
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "a build configured with the defaults fails its configuration tests:\n"
                      "${tested}")
endif()
if(NOT tested MATCHES "cmake:AWarningStopsTheTestBuild[^\n]*Skipped")
  message(FATAL_ERROR "the warning probe is not skipped in a build without BRASK_WERROR:\n"
                      "${tested}")
endif()

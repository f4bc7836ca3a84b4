# cmake -DBUILD_DIR=<build folder> -DWERROR=<BRASK_WERROR> -P warningStopsTheBuild.cmake
# Builds the warning probe in the build folder: the build must fail, on the probe's warning. A
# build not asked to stop on warnings is not held to it: the test says so and is skipped.
if(NOT WERROR)
  message("skipped: this build was configured without BRASK_WERROR, so a warning does not stop "
          "it; the probe runs in a build configured with -DBRASK_WERROR=ON, as tools/test.sh "
          "configures build-test")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target brask_warning_probe
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the warning probe built: a warning does not stop this build, which was "
                      "configured with BRASK_WERROR\n${output}")
endif()
if(NOT output MATCHES "-Werror=unused-variable")
  message(FATAL_ERROR "the warning probe's build failed, but not on its warning:\n${output}")
endif()

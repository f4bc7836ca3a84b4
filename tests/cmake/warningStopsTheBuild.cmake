# cmake -DBUILD_DIR=<build folder> -P warningStopsTheBuild.cmake
# Builds the warning probe in the build folder: the build must fail, on the probe's warning.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target brask_warning_probe
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the warning probe built: a warning does not stop this build "
                      "(configure it with -DBRASK_WERROR=ON, as tools/test.sh does)\n${output}")
endif()
if(NOT output MATCHES "-Werror=unused-variable")
  message(FATAL_ERROR "the warning probe's build failed, but not on its warning:\n${output}")
endif()

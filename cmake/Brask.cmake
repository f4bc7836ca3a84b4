# Helpers shared by every folder.
#
# brask_library(<target> [DEPS <targets...>])
#   One static library from the .cpp files of the calling folder (not its sub-folders).
#   The repository root is the include root: code includes "engine/base/gString.h".
#
# brask_test(<label> [NAME <target>] [LIBS <targets...>] [SOURCES <files...>]
#            [ENV <VAR=value...>] [PER_CASE [TIMEOUT <seconds>]])
#   One GoogleTest executable from the .cpp files of the calling folder, registered in
#   CTest with LABELS <label> (the source folder it covers): one test per GoogleTest suite,
#   "<label>:<suite>", whose cases run in one process; with PER_CASE one test (and one
#   process) per case, "<suite>.<case>", for programs whose cases cannot share a process,
#   each with TIMEOUT seconds (default 120).
#   NAME gives a second program of the same label its own target name (default
#   test_<label>) and its tests the names "<NAME>:<suite>".
#
# brask_particle_module(<target>)
#   The particle module copied beside a test program, as it lies beside the game.

# Unity builds (BRASK_UNITY, on by default): each library and test program made here
# compiles its .cpp files in batches of BRASK_UNITY_BATCH, so no two .cpp files of one
# target may define the same name at file scope.
option(BRASK_UNITY "Compile each library and test program as a unity build" ON)
set(BRASK_UNITY_BATCH 8 CACHE STRING "Source files per unity batch (0: one batch per target)")

# Precompiled headers (BRASK_PCH, on by default): one for the libraries (cmake/pch/
# libraries.h) and one for the test programs (cmake/pch/tests.h), each built once by a
# target of its own with its users' flags (-fPIC for the static libraries, -fPIE for the
# programs) and reused by all of them.
option(BRASK_PCH "Precompiled headers for the libraries and the test programs" ON)
# Extra compile options of the test programs only (tools/test.sh: -O0, since optimising the
# large test bodies under the sanitizers costs more build time than the tests gain from it).
set(BRASK_TEST_OPTIONS "" CACHE STRING "Compile options added to the test programs")
# g++ 12 at -O2 reports the string copies that libstdc++ inlines into the test bodies as out of
# bounds or overlapping (false positives of -Warray-bounds, -Wstringop-* and -Wrestrict); the
# libraries and the program keep those warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(BRASK_TEST_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
      -Wno-restrict)
endif()
if(BRASK_PCH)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/brask_pch/library.cpp CONTENT "")
  add_library(brask_library_pch STATIC ${PROJECT_BINARY_DIR}/brask_pch/library.cpp)
  target_precompile_headers(brask_library_pch PRIVATE
                            $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/libraries.h>)
  if(BRASK_TESTS)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/brask_pch/test.cpp
         CONTENT "int main() { return 0; }\n")
    add_executable(brask_test_pch ${PROJECT_BINARY_DIR}/brask_pch/test.cpp)
    target_include_directories(brask_test_pch PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(brask_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(brask_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/tests.h)
    target_compile_options(brask_test_pch PRIVATE ${BRASK_TEST_OPTIONS} ${BRASK_TEST_WARNINGS})
  endif()
endif()

# brask_compile_options(<target> LIBRARY|TEST): the unity batches and the precompiled header
# of a library or a test program (brask_library and brask_test call it).
function(brask_compile_options target kind)
  if(BRASK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${BRASK_UNITY_BATCH})
  endif()
  if(BRASK_PCH AND kind STREQUAL "LIBRARY")
    target_precompile_headers(${target} REUSE_FROM brask_library_pch)
  elseif(BRASK_PCH AND kind STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM brask_test_pch)
  endif()
  if(kind STREQUAL "TEST")
    target_compile_options(${target} PRIVATE ${BRASK_TEST_OPTIONS} ${BRASK_TEST_WARNINGS})
  endif()
endfunction()

function(brask_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  add_library(${target} STATIC ${srcs})
  brask_compile_options(${target} LIBRARY)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

include(GoogleTest)

if(BRASK_TESTS)
  add_library(brask_gtest_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/gtestMain.cpp)
  target_link_libraries(brask_gtest_main PUBLIC GTest::gtest)
endif()

function(brask_test label)
  cmake_parse_arguments(ARG "PER_CASE" "NAME;TIMEOUT" "LIBS;SOURCES;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120) # seconds per case of a PER_CASE program
  endif()
  string(REPLACE "/" "_" name "test_${label}")
  set(prefix ${label})
  if(ARG_NAME)
    set(name ${ARG_NAME})
    set(prefix ${ARG_NAME})
  endif()
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  brask_compile_options(${name} TEST)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock brask_gtest_main)
  target_compile_definitions(${name} PRIVATE BRASK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${ARG_ENV})
  if(ARG_PER_CASE)
    # ENVIRONMENT is a list, and gtest_discover_tests expands its PROPERTIES three more
    # times before ctest reads them: each separator carries an escape for every expansion.
    string(REPLACE ";" [=[\\\\\\\;]=] env "${env}")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${label} ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
    # The placeholder that stands for a program not built carries the label too, so that a
    # run filtered by it fails instead of running fewer tests.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_not_built.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"if(NOT EXISTS [==[$<TARGET_FILE:${name}>]==])
  set_tests_properties([==[${name}_NOT_BUILT]==] PROPERTIES LABELS [==[${label}]==])
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
    return()
  endif()
  # The suites are listed when CTest starts, again whenever the program was rebuilt.
  set(exe "$<TARGET_FILE:${name}>")
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(NOT EXISTS [==[${exe}]==])
  add_test([==[${prefix}:NOT_BUILT]==] [==[${exe}]==])
  set_tests_properties([==[${prefix}:NOT_BUILT]==] PROPERTIES LABELS [==[${label}]==])
  return()
endif()
if(NOT EXISTS [==[${tests_file}]==] OR
   NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${exe}]==] OR
   NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
  include([==[${PROJECT_SOURCE_DIR}/cmake/BraskSuites.cmake]==])
  brask_write_suite_tests(EXECUTABLE [==[${exe}]==]
    PREFIX [==[${prefix}]==] LABEL [==[${label}]==]
    WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] TIMEOUT 600
    OUTPUT [==[${tests_file}]==] ENVIRONMENT [==[${env}]==])
endif()
include([==[${tests_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The particle module beside the test program (in the calling folder's build folder), built
# before the program.
function(brask_particle_module target)
  set(module ${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_SHARED_MODULE_PREFIX}particles${CMAKE_SHARED_MODULE_SUFFIX})
  add_custom_command(OUTPUT ${module}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:particles> ${module}
    DEPENDS particles VERBATIM)
  add_custom_target(${target}_fx_module DEPENDS ${module})
  add_dependencies(${target} ${target}_fx_module)
endfunction()

# Helpers shared by every folder.
#
# brask_library(<target> [DEPS <targets...>])
#   One static library from the .cpp files of the calling folder (not its sub-folders).
#   The repository root is the include root: code includes "engine/base/gString.h".
#
# brask_test(<label> [NAME <target>] [LIBS <targets...>] [SOURCES <files...>] [ENV <VAR=value...>])
#   One GoogleTest executable from the .cpp files of the calling folder, registered
#   test by test in CTest with LABELS <label> (the source folder it covers). NAME gives a
#   second program of the same label its own target name (default test_<label>).

function(brask_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  add_library(${target} STATIC ${srcs})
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
  cmake_parse_arguments(ARG "" "NAME" "LIBS;SOURCES;ENV" ${ARGN})
  string(REPLACE "/" "_" name "test_${label}")
  if(ARG_NAME)
    set(name ${ARG_NAME})
  endif()
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock brask_gtest_main)
  target_compile_definitions(${name} PRIVATE BRASK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${ARG_ENV})
  # ENVIRONMENT is a list, and gtest_discover_tests expands its PROPERTIES three more
  # times before ctest reads them: each separator carries an escape for every expansion.
  string(REPLACE ";" [=[\\\\\\\;]=] env "${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "${env}" TIMEOUT 120)
endfunction()

# One test program per room of game/objects (label game/objects/<room>). The sounds the objects
# play are caught on their way to the sound library (the map tests' capture); the demo data set
# is copied into the build folder for the tests that read the demo files and level 1.
function(brask_object_test room)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  string(REPLACE "/" "_" target "test_game_objects_${room}")
  brask_test(game/objects/${room} LIBS game_lib game_scenario_kit particles_lib platform_render platform_os
             PNG::PNG demodata_lib
             SOURCES ${sources} ${PROJECT_SOURCE_DIR}/tests/game/map/mapSoundCapture.cpp)
  target_link_options(${target} PRIVATE "LINKER:--wrap=_Z7sndPlayPKci"
                      "LINKER:--wrap=_Z9sndPlayExPKcifff")
  target_compile_definitions(${target} PRIVATE BRASK_DATA_DIR="${PROJECT_BINARY_DIR}/data")
  foreach(data IN ITEMS demo_data demodata_files)
    if(TARGET ${data})
      add_dependencies(${target} ${data})
    endif()
  endforeach()
endfunction()

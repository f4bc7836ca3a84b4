# The demo data set in the build folder: the program runs there with game.ini beside it
# and data/ below it. Hand-written files are copied from data/; binary files are made by
# tools/demodata (see tools/demodata/CMakeLists.txt, which adds them to demo_data); last,
# the resource pack data.zip of the whole data folder is written beside game.ini.

file(GLOB_RECURSE BRASK_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/data/*)
set(copied "")
foreach(f IN LISTS BRASK_DATA_FILES ITEMS game.ini)
  set(out ${PROJECT_BINARY_DIR}/${f})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/${f} ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/${f} VERBATIM)
  list(APPEND copied ${out})
endforeach()

# The pack: made after every copied and generated file (the generating targets are
# dependencies of demo_data, so their files exist when the pack is made).
get_property(made_files GLOBAL PROPERTY BRASK_DEMO_FILES)
set(pack "")
if(TARGET demodata)
  set(pack ${PROJECT_BINARY_DIR}/data.zip)
  add_custom_command(OUTPUT ${pack}
    COMMAND demodata pack ${PROJECT_BINARY_DIR}
    DEPENDS demodata ${copied} ${made_files}
    COMMENT "demodata pack ${PROJECT_BINARY_DIR}" VERBATIM)
endif()
add_custom_target(demo_data ALL DEPENDS ${copied} ${pack})

# Files made at build time: targets registered by tools/demodata (global BRASK_DEMO_TARGETS).
get_property(made_targets GLOBAL PROPERTY BRASK_DEMO_TARGETS)
if(made_targets)
  add_dependencies(demo_data ${made_targets})
endif()

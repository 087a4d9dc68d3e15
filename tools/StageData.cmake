# Stages data/ into the play folder: UTF-8 sources become code page 437
# files, and every text screen gets its screen image. Runs with the default
# build whenever a data file or the staging tool changes; it never deletes
# anything in the play folder (the game's own files stay).

add_executable(tavrion_stage ${CMAKE_CURRENT_LIST_DIR}/stage_data.cpp)
target_link_libraries(tavrion_stage PRIVATE tavrion_core)

file(GLOB TAVRION_DATA_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(TAVRION_STAGE_STAMP ${CMAKE_BINARY_DIR}/stage_data.stamp)

add_custom_command(
  OUTPUT ${TAVRION_STAGE_STAMP}
  COMMAND tavrion_stage ${CMAKE_SOURCE_DIR}/data ${PLAY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TAVRION_STAGE_STAMP}
  DEPENDS tavrion_stage ${TAVRION_DATA_FILES}
  COMMENT "Staging data files into ${PLAY_DIR}"
  VERBATIM)
add_custom_target(stage_data ALL DEPENDS ${TAVRION_STAGE_STAMP})

foreach(game tavrion tavrion-left tavrion-right)
  if(TARGET ${game})
    add_dependencies(${game} stage_data)
  endif()
endforeach()

# The tool's own tests run the built tool; the test targets are made after
# this file is read, so the dependency is added at the end of the directory.
function(tavrion_stage_test_dependencies)
  if(TARGET test_tools)
    add_dependencies(test_tools tavrion_stage)
  endif()
endfunction()
cmake_language(DEFER CALL tavrion_stage_test_dependencies)

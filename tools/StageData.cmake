# Stages data/ into each edition's play folder: UTF-8 sources become code
# page 437 files, and every text screen gets its screen image. Runs with the
# default build, and with each game, whenever a data file or the staging tool
# changes; it never deletes anything in a play folder (the game's own files
# stay).

add_executable(tavrion_stage ${CMAKE_CURRENT_LIST_DIR}/stage_data.cpp)
target_link_libraries(tavrion_stage PRIVATE tavrion_core)

file(GLOB TAVRION_DATA_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)

# Game tavrion<edition> plays in folder play<edition>.
add_custom_target(stage_data ALL)
foreach(edition "" -left -right)
  set(folder ${CMAKE_BINARY_DIR}/play${edition})
  set(stamp ${CMAKE_BINARY_DIR}/stage_data${edition}.stamp)
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND tavrion_stage ${CMAKE_SOURCE_DIR}/data ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS tavrion_stage ${TAVRION_DATA_FILES}
    COMMENT "Staging data files into ${folder}"
    VERBATIM)
  add_custom_target(stage_play${edition} DEPENDS ${stamp})
  add_dependencies(stage_data stage_play${edition})
  if(TARGET tavrion${edition})
    add_dependencies(tavrion${edition} stage_play${edition})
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

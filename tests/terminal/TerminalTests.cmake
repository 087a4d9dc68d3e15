# Tests of the terminal backend. Included from the tests section of the root
# CMakeLists.

# The unit tests reach into the backend, so they link it (and curses).
if(TARGET test_terminal_unit)
  target_link_libraries(test_terminal_unit PRIVATE tavrion_terminal ${CURSES_LIBRARIES})
  target_include_directories(test_terminal_unit PRIVATE ${CURSES_INCLUDE_DIRS})
  target_compile_definitions(test_terminal_unit PRIVATE NCURSES_WIDECHAR=1 _XOPEN_SOURCE_EXTENDED=1)
endif()

# The built game in a real terminal: tmux at 80 x 25 (skipped without tmux).
add_test(NAME terminal.tmux_session
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tmux_session.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.tmux_session PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)

# Without a terminal the game refuses to start, with a message.
add_test(NAME terminal.refuses_without_terminal
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/no_terminal.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.refuses_without_terminal PROPERTIES TIMEOUT 30)

# The progress under a closed window (an interactive shell's hang-ups), a
# burst of signals and a file-size limit (skipped without tmux).
add_test(NAME terminal.hangup_and_limits
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hangup_and_limits.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.hangup_and_limits PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)

# A paste of thousands of characters, then Enter, in the name box: no key lost.
add_test(NAME terminal.paste_flood
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/paste_flood.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.paste_flood PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Ctrl-Z and fg from an interactive shell: the game stops, then paints its
# picture again and takes keys (skipped without tmux).
add_test(NAME terminal.suspend_resume
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/suspend_resume.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.suspend_resume PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Ctrl, Shift and Alt keys, mouse and focus reports, terminal answers and
# paste marks change nothing in the name box, the menu and level 1 (skipped
# without tmux).
add_test(NAME terminal.hostile_keys
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hostile_keys.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.hostile_keys PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

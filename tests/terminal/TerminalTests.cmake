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

# Stale LINES and COLUMNS, the size message alone on the screen, and a lesson
# clock that stands over Ctrl-Z and the size message (skipped without tmux).
add_test(NAME terminal.window_size_and_clock
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_size_and_clock.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.window_size_and_clock PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Student files the game did not write: a -S name too long for the record is
# refused before any file is touched; a foreign STUDENT.DAT is told and kept
# (skipped without tmux).
add_test(NAME terminal.student_file_names
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/student_file_names.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.student_file_names PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Ctrl-S and Ctrl-Q as keys, and a stop from outside followed by fg: the game
# answers keys and paints its picture again (skipped without tmux).
add_test(NAME terminal.stop_and_flow_control
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/stop_and_flow_control.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.stop_and_flow_control PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# SIGPIPE, SIGUSR1, Ctrl-\ and Ctrl-C after a passed exercise: saved,
# terminal back, ended by the signal (skipped without tmux).
add_test(NAME terminal.quit_signals
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/quit_signals.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.quit_signals PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)

# Ctrl, Shift and Alt keys, mouse and focus reports, terminal answers and
# paste marks change nothing in the name box, the menu and level 1 (skipped
# without tmux).
add_test(NAME terminal.hostile_keys
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hostile_keys.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.hostile_keys PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Tests of the terminal backend. Included from the tests section of the root
# CMakeLists.

# The unit tests reach into the backend, so they link it (and curses).
if(TARGET test_terminal_unit)
  target_link_libraries(test_terminal_unit PRIVATE tavrion_terminal ${CURSES_LIBRARIES})
  target_include_directories(test_terminal_unit PRIVATE ${CURSES_INCLUDE_DIRS})
  target_compile_definitions(test_terminal_unit PRIVATE NCURSES_WIDECHAR=1 _XOPEN_SOURCE_EXTENDED=1)
endif()

# tavrion_tmux_test(SCRIPT TIMEOUT): terminal.SCRIPT runs SCRIPT.sh on the
# built game and the play folder; 77 from the script (no tmux) is a skip.
function(tavrion_tmux_test script timeout)
  add_test(NAME terminal.${script}
    COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
  set_tests_properties(terminal.${script} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${timeout})
endfunction()

# The built game in a real terminal: tmux at 80 x 25 (skipped without tmux).
tavrion_tmux_test(tmux_session 180)

# Without a terminal the game refuses to start, with a message.
add_test(NAME terminal.refuses_without_terminal
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/no_terminal.sh $<TARGET_FILE:tavrion> ${PLAY_DIR})
set_tests_properties(terminal.refuses_without_terminal PROPERTIES TIMEOUT 30)

# The progress under a closed window (an interactive shell's hang-ups), a
# burst of signals and a file-size limit (skipped without tmux).
tavrion_tmux_test(hangup_and_limits 180)

# A paste of thousands of characters, then Enter, in the name box: no key lost.
tavrion_tmux_test(paste_flood 120)

# Ctrl-Z and fg from an interactive shell: the game stops, then paints its
# picture again and takes keys (skipped without tmux).
tavrion_tmux_test(suspend_resume 120)

# Stale LINES and COLUMNS, the size message alone on the screen, and a lesson
# clock that stands over Ctrl-Z and the size message (skipped without tmux).
tavrion_tmux_test(window_size_and_clock 120)

# Student files the game did not write: a -S name too long for the record is
# refused before any file is touched; a foreign STUDENT.DAT is told and kept
# (skipped without tmux).
tavrion_tmux_test(student_file_names 120)

# Ctrl-S and Ctrl-Q as keys, and a stop from outside followed by fg: the game
# answers keys and paints its picture again (skipped without tmux).
tavrion_tmux_test(stop_and_flow_control 120)

# SIGPIPE, SIGUSR1, Ctrl-\ and Ctrl-C after a passed exercise: saved,
# terminal back, ended by the signal (skipped without tmux).
tavrion_tmux_test(quit_signals 180)

# Ctrl, Shift and Alt keys, mouse and focus reports, terminal answers and
# paste marks change nothing in the name box, the menu and level 1 (skipped
# without tmux).
tavrion_tmux_test(hostile_keys 120)

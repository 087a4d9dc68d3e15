#!/usr/bin/env bash
# Keys and stops that a terminal's own line discipline acts on, in the built
# game in a real terminal (tmux at 80 x 25, an interactive shell in the
# pane):
#   - Ctrl-S and Ctrl-Q are keys like any other: the game's output does not
#     stop, the next key is answered, and in a level each counts as a wrong
#     key;
#   - a stop from outside (kill -STOP), then fg from the shell, which has put
#     the terminal back into line mode with echo meanwhile: the game paints
#     its whole picture again and a key reaches it without Enter;
#   - at the end the terminal has the modes it had before the game.
#
#   stop_and_flow_control.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup stops "$@"
tmux_keeping_traps

SESSION_DIR=$WORK
shell_in_work $'! STUDENT.DAT\n.StudentName,Ada\n.MaxLevel,1\n.Level,1\n' --noprofile
# Nothing follows the game on its line: a stopped job lets the shell go on
# with the rest. Its status comes from fg.
type_text "stty -g >stty.before; sh -c 'echo \$\$ >program.pid; exec \"\$0\"' '$PROGRAM' 2>program.err"
send Enter
wait_for_text "Press ENTER to begin"
wait_for_file "$WORK/program.pid"
send Enter
wait_for_text "Main menu"
wait_for_choice "Level 1"

# Ctrl-S would stop all output until Ctrl-Q under flow control.
send C-s
send Down
wait_for_choice "Level 2"
send C-q
send Up
wait_for_choice "Level 1"
say "after Ctrl-S the next key is answered on the screen; Ctrl-Q is a key too"

# In a level both are wrong keys.
send Enter
through_level1_intro
wait_for_text "Your score"
wait_for_text "Errors: 0"
send C-s
wait_for_text "Errors: 1"
send C-q
wait_for_text "Errors: 2"
say "in a level Ctrl-S and Ctrl-Q each count as a wrong key"
send Escape
wait_for_text "Tavriad - Ada"
wait_for_choice "Level 1"

# Stopped from outside: the shell takes the terminal back (its own modes,
# line mode with echo) and shows its prompt below the picture.
kill -STOP "$(cat "$WORK/program.pid")"
wait_for_text "Stopped"
clear_then_fg "Main menu"
wait_for_text "Tavriad - Ada"
say "after kill -STOP and fg the whole picture comes back"
# One letter without Enter: in line mode it would wait for the Enter.
send x
wait_for_choice "X  Exit"
say "after kill -STOP and fg a key reaches the game at once"

send Enter
wait_for_text "Thanks for playing"
send Enter
wait_for_text "Press ENTER to leave the game"
send Enter
wait_for_end "$(cat "$WORK/program.pid")" "the game did not end"
wait_for_text 'prompt$'
type_text "echo \$? >exitcode; stty -g >stty.after"
send Enter
wait_for_file "$WORK/exitcode"
[ "$(cat "$WORK/exitcode")" = 0 ] || fail "exit status $(cat "$WORK/exitcode"), not 0"
expect_modes_and_cursor_back
grep -q ':' "$WORK/stty.before" || fail "no modes were read before the game"
say "the terminal's modes (flow control too) are as before the game"

# Ctrl-Z, then bg: the game goes on in the background and stops again as soon
# as it reaches for the terminal. A quit signal then (the shell's kill sends
# SIGCONT with it) still saves and ends the game, without an fg.
rm -f "$WORK/program.pid" "$WORK/exitcode" "$WORK/stty.after"
printf '! STUDENT.DAT\n.StudentName,Ada\n.MaxLevel,1\n.Level,1\n' >"$WORK"/STUDENT.DAT
type_text "clear; sh -c 'echo \$\$ >program.pid; exec \"\$0\" -NBea' '$PROGRAM' 2>program.err"
send Enter
wait_for_text "Press ENTER to begin"
wait_for_file "$WORK/program.pid"
send Enter
wait_for_text "Tavriad - Bea"
send C-z
wait_for_text "Stopped"
type_text "clear; bg; sleep 1; kill %1; wait -f %1; echo \$? >exitcode"
send Enter
n=0
while kill -0 "$(cat "$WORK/program.pid")" 2>/dev/null; do
  if [ $n -ge 200 ]; then
    kill -CONT "$(cat "$WORK/program.pid")"
    fail "the game in the background did not end"
  fi
  sleep 0.05
  n=$((n + 1))
done
wait_for_file "$WORK/exitcode"
[ "$(cat "$WORK/exitcode")" = 143 ] || fail "exit status $(cat "$WORK/exitcode"), not 143 (SIGTERM)"
grep -qax ".StudentName,Bea" "$WORK/STUDENT.DAT" || fail "STUDENT.DAT does not hold the name"
type_text "stty -g >stty.after"
send Enter
wait_for_file "$WORK/stty.after"
cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
  fail "terminal modes differ: $(cat "$WORK/stty.before") / $(cat "$WORK/stty.after")"
say "a quit signal to the game stopped in the background saves and ends it"
echo "stops and flow control passed"

#!/usr/bin/env bash
# Signals that end the built game, in a real terminal (tmux at 80 x 25, the
# game started from an interactive shell in the pane): each saves the
# student's progress, puts the terminal back (modes as `stty -g` gives them
# before and after, cursor, keypad) and ends the game by that signal.
#   - SIGPIPE is ignored: the game goes on;
#   - SIGUSR1 from outside: status 138;
#   - Ctrl-\ from the keyboard: status 131;
#   - the window closed while the game is stopped by Ctrl-Z;
#   - Ctrl-C right after a passed exercise of level 1: status 130, and the
#     student file holds the passed exercise (the control panel saves only
#     after a level, so only the save on the signal can have written it).
#
#   quit_signals.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup quit "$@"
tmux_keeping_traps

game_ended_early() {
  [ -n "${SESSION_DIR:-}" ] && [ -s "$SESSION_DIR/exitcode" ] &&
    fail "the game ended (status $(cat "$SESSION_DIR/exitcode")) before \"$1\" appeared"
  return 0
}

# shell_and_game NAME RECORD [SWITCH...]: a fresh copy of the play folder
# with RECORD as its student file, an interactive bash in the pane and the
# game started from it as its foreground job, through run.sh. That small sh
# keeps the game's pid and status (an interactive bash drops the rest of a
# command line whose job ended by Ctrl-C); it traps the keyboard's signals
# rather than ignoring them, so the game starts with their default actions.
shell_and_game() {
  local name=$1 record=$2
  shift 2
  t kill-server >/dev/null 2>&1
  SESSION_DIR=$WORK/$name
  copy_play_folder "$SESSION_DIR" "$record"
  cat >"$SESSION_DIR/run.sh" <<'RUNNER'
#!/bin/sh
trap : INT QUIT
sh -c 'echo $$ >program.pid; exec "$@"' sh "$@" 2>program.err
echo $? >exitcode
RUNNER
  game_from_shell "sh ./run.sh '$PROGRAM' $*"
}

# expect_ended_by STATUS: the game ended with STATUS, the terminal is back
# as it was.
expect_ended_by() {
  wait_for_file "$SESSION_DIR/exitcode"
  local status
  status=$(cat "$SESSION_DIR/exitcode")
  [ "$status" = "$1" ] || fail "exit status $status, not $1"
  expect_modes_and_cursor_back
}

NO_NAME=$'.StudentName,\n.MaxLevel,1\n.Level,1\n'

# ---- SIGPIPE, then SIGUSR1 ----
shell_and_game usr1 "$NO_NAME"
name_the_student "Usr"
pid=$(cat "$SESSION_DIR/program.pid")
kill -PIPE "$pid"
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "SIGPIPE ended the game"
wait_for_choice "Level 1"
send Down
wait_for_choice "Level 2"
say "SIGPIPE is ignored: the game goes on and takes keys"
kill -USR1 "$pid"
expect_ended_by 138
grep -qax ".StudentName,Usr" "$SESSION_DIR/STUDENT.DAT" || fail "STUDENT.DAT does not hold the name"
say "SIGUSR1 saves, puts the terminal back and ends the game by itself (138)"

# ---- Ctrl-\ ----
shell_and_game quit "$NO_NAME"
name_the_student "Quill"
send 'C-\'
expect_ended_by 131
grep -qax ".StudentName,Quill" "$SESSION_DIR/STUDENT.DAT" || fail "STUDENT.DAT does not hold the name"
say "Ctrl-\\ saves, puts the terminal back and ends the game by SIGQUIT (131)"

# ---- The window closed while the game is stopped ----
# The shell continues its stopped job with a hang-up.
shell_and_game stopped "$NO_NAME"
name_the_student "Zed"
pid=$(cat "$SESSION_DIR/program.pid")
send C-z
wait_for_text "Stopped"
t kill-server
wait_for_end "$pid" "the stopped game did not end when its window closed"
grep -qax ".StudentName,Zed" "$SESSION_DIR/STUDENT.DAT" || fail "STUDENT.DAT does not hold the name"
say "a window closed over the stopped game: it goes on, saves and ends"

# ---- Ctrl-C after a passed exercise ----
# The first lesson of level 1, a slow speed target and a short lesson.
LEVEL1_RECORD='! STUDENT.DAT
.StudentName,Cleo
.MaxLevel,1
.Level,1
.Difficulty,1

.SetLevel,1,1,A,5,120,1
'
shell_and_game ctrl-c "$LEVEL1_RECORD" -L10
send Enter
wait_for_text "Tavriad - Cleo"
wait_for_choice "Level 1 - Crossing the lake"
send Enter
through_level1_intro
wait_for_text "Exercise 1"
pass_lesson_from_lake "the first lesson"
say "the first lesson typed from the lake and passed (try $LESSON_TRY)"
# Whatever was saved before goes: the file can only come from the signal.
rm -f "$SESSION_DIR/STUDENT.DAT"
send C-c
expect_ended_by 130
grep -qax ".StudentName,Cleo" "$SESSION_DIR/STUDENT.DAT" ||
  fail "STUDENT.DAT was not saved on Ctrl-C: $(tr '\n' ' ' <"$SESSION_DIR/STUDENT.DAT" 2>/dev/null)"
grep -qaE '^\.SetLevel,1,1,[^,]*,[^,]*,[^,]*,2$' "$SESSION_DIR/STUDENT.DAT" ||
  fail "STUDENT.DAT does not hold the passed exercise: $(grep -a '^.SetLevel,1,1' "$SESSION_DIR/STUDENT.DAT")"
say "Ctrl-C after a passed exercise saves it, puts the terminal back and ends with 130"
echo "quit signals passed"

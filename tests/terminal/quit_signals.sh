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
cleanup() {
  tmux_remove_server
  if [ -n "${SESSION_DIR:-}" ] && [ -s "$SESSION_DIR/program.pid" ]; then
    kill -KILL "$(cat "$SESSION_DIR/program.pid")" >/dev/null 2>&1
  fi
  if [ "$FAILED" = 0 ]; then rm -rf "$WORK"; else echo "session files kept in $WORK"; fi
}
trap cleanup EXIT
trap 'FAILED=1; exit 1' INT TERM HUP

game_ended_early() {
  [ -n "${SESSION_DIR:-}" ] && [ -s "$SESSION_DIR/exitcode" ] &&
    fail "the game ended (status $(cat "$SESSION_DIR/exitcode")) before \"$1\" appeared"
  return 0
}
wait_for_file() {
  local i=0
  while [ $i -lt 200 ]; do
    [ -s "$1" ] && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "$1 did not appear"
}
wait_for_choice() {
  local text=$1 i=0
  while [ $i -lt 200 ]; do
    capture | grep -F -- "$text" | grep -qF "»" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "\"$text\" did not become the choice"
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
  mkdir -p "$SESSION_DIR"
  cp -R "$PLAY_DIR"/. "$SESSION_DIR"/
  printf '%s' "$record" >"$SESSION_DIR/STUDENT.DAT"
  cat >"$SESSION_DIR/run.sh" <<'RUNNER'
#!/bin/sh
trap : INT QUIT
sh -c 'echo $$ >program.pid; exec "$@"' sh "$@" 2>program.err
echo $? >exitcode
RUNNER
  t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$SESSION_DIR" \
    "env TERM=$PANE_TERM PS1='ready> ' bash --norc --noprofile -i" || fail "tmux could not start a session"
  wait_for_text "ready>"
  type_text "stty -g >stty.before; sh ./run.sh '$PROGRAM' $*; stty -g >stty.after"
  send Enter
  wait_for_text "Press ENTER to begin"
  wait_for_file "$SESSION_DIR/program.pid"
}

# expect_ended_by STATUS: the game ended with STATUS, the terminal is back
# as it was.
expect_ended_by() {
  wait_for_file "$SESSION_DIR/exitcode"
  local status
  status=$(cat "$SESSION_DIR/exitcode")
  [ "$status" = "$1" ] || fail "exit status $status, not $1"
  wait_for_file "$SESSION_DIR/stty.after"
  cmp -s "$SESSION_DIR/stty.before" "$SESSION_DIR/stty.after" ||
    fail "terminal modes differ: $(cat "$SESSION_DIR/stty.before") / $(cat "$SESSION_DIR/stty.after")"
  [ "$(pane_format '#{cursor_flag}#{keypad_cursor_flag}')" = 10 ] ||
    fail "cursor or keypad not put back: $(pane_format 'cursor #{cursor_flag} keypad #{keypad_cursor_flag}')"
}

# name_the_student NAME: the name typed into the name box and accepted;
# nothing has saved it yet.
name_the_student() {
  send Enter
  wait_for_text "Enter your name"
  type_text "$1"
  wait_for_text "Name: $1"
  send Enter
  wait_for_text "Tavriad - $1"
  ! grep -qaF "$1" "$SESSION_DIR/STUDENT.DAT" || fail "the name was saved before the signal"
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
n=0
while kill -0 "$pid" 2>/dev/null; do
  [ $n -lt 200 ] || fail "the stopped game did not end when its window closed"
  sleep 0.05
  n=$((n + 1))
done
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
# lake_head: the character at the head of the lake's line. The fish is the
# first group of filled columns of the lake (no blank column inside it, and
# one blank column before the head); the head letter stands alone in the
# next filled column.
lake_head() {
  local screen rows c r ch cell fish=0 gap=0
  screen=$(capture)
  mapfile -t rows < <(sed -n '3,10p' <<<"$screen")
  for ((c = 2; c < 78; c++)); do
    ch=
    for r in "${rows[@]}"; do
      cell=${r:c:1}
      if [ -n "$cell" ] && [ "$cell" != " " ]; then ch=$cell; break; fi
    done
    if [ -n "$ch" ]; then
      [ "$gap" = 1 ] && { printf '%s' "$ch"; return; }
      fish=1
    elif [ "$fish" = 1 ]; then
      gap=1
    fi
  done
}
shell_and_game ctrl-c "$LEVEL1_RECORD" -L10
send Enter
wait_for_text "Tavriad - Cleo"
wait_for_choice "Level 1 - Crossing the lake"
send Enter
wait_for_text "Welcome to the first level"
for page in 1 2 3 4; do
  previous=$(capture | head -1)
  send Enter
  n=0
  while [ "$(capture | head -1)" = "$previous" ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
done
wait_for_text "Get ready"
send Enter
wait_for_text "Exercise 1"
# Typed until the results; a try that ends before the lesson's keys were all
# in play is played again.
passed=0
for try in 1 2 3; do
  keys=0
  while :; do
    screen=$(capture)
    grep -qF -- "--- Press [ENTER]" <<<"$screen" && break
    [ $keys -lt 2000 ] || fail "the exercise never ended"
    letter=$(lake_head)
    if [ -z "$letter" ]; then sleep 0.05; continue; fi
    count=$(grep -o "Keys: [0-9]*" <<<"$screen")
    # As a key code: tmux would read a lone ";" as the end of its command.
    t send-keys -t game -H "$(printf '%02x' "'$letter")"
    keys=$((keys + 1))
    n=0
    while [ "$(capture | grep -o "Keys: [0-9]*")" = "$count" ] && [ $n -lt 50 ]; do
      sleep 0.02
      n=$((n + 1))
    done
  done
  if grep -qF -- "--- Press [ENTER] for the next exercise ---" <<<"$screen"; then
    passed=1
    break
  fi
  send Enter
  n=0
  while capture | grep -qF -- "--- Press [ENTER]" && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
done
[ $passed = 1 ] || fail "the first lesson was not passed in three tries"
say "the first lesson typed from the lake and passed (try $try)"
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

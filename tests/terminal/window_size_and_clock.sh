#!/usr/bin/env bash
# The window's size and the lesson clock in the built game, in a real
# terminal (tmux, an interactive shell in the pane):
# - LINES and COLUMNS left in the environment do not hide the window's real
#   size, neither when they are smaller nor when they are larger;
# - the size message stands alone on the screen, also when only the height
#   shrank under the menu;
# - the lesson clock does not count a Ctrl-Z stop nor the time the size
#   message stands: eight seconds away move the time shown by at most two.
#
#   window_size_and_clock.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup sizeclock "$@"
tmux_plain_traps

shell_in_work $'! STUDENT.DAT\n.StudentName,Ada\n'

# start_game ASSIGNMENT...: the game from a cleared shell screen, with those
# variables in its environment.
start_game() {
  type_text "clear; $* '$PROGRAM'"
  send Enter
}
# end_game: Ctrl-C, then the prompt below the picture.
end_game() {
  send C-c
  wait_for_text 'prompt$'
}
size_message_shown() { capture | grep -qF "Please make the window at least 80 x 25"; }

start_game LINES=20 COLUMNS=70
wait_for_text "Press ENTER to begin"
size_message_shown && fail "LINES=20 COLUMNS=70 hide an 80 x 25 window"
say "smaller LINES and COLUMNS in the environment do not hide an 80 x 25 window"
end_game

t resize-window -t game -x 60 -y 20
start_game LINES=25 COLUMNS=80
wait_for_text "Please make the window at least 80 x 25"
wait_for_text "(it is 60 x 20 now)"
say "larger LINES and COLUMNS do not make a 60 x 20 window take the picture"
t resize-window -t game -x 80 -y 25
wait_for_text "Press ENTER to begin"
say "the picture comes when the window grows"

send Enter
wait_for_text "Main menu"
t resize-window -t game -x 80 -y 12
wait_for_text "(it is 80 x 12 now)"
# Only the message's two lines: nothing of the menu beside or below them.
SHOWN=$(capture | sed 's/ *$//' | grep -v '^$')
[ "$SHOWN" = $'Please make the window at least 80 x 25\n(it is 80 x 12 now)' ] ||
  fail "more than the size message on the screen: \"$SHOWN\""
say "the size message stands alone when only the height shrank"
t resize-window -t game -x 80 -y 25
wait_for_text "Main menu"

# Level 1 for a new student is the menu's first choice.
send Enter
through_level1_intro
wait_for_text "Your score"

# board_seconds: the time on the score board, in seconds.
board_seconds() {
  capture | grep -o "Time: [0-9]*:[0-9]*" | head -1 | awk -F'[: ]+' '{ print $2 * 60 + $3 }'
}
# The clock runs from the first correct key: every letter in turn until one
# counts (the wrong ones count as errors).
for code in $(seq 97 122) 59; do
  capture | grep -qE "Keys: [1-9]" && break
  t send-keys -t game -H "$(printf '%02x' "$code")"
  sleep 0.1
done
capture | grep -qE "Keys: [1-9]" || fail "no key counted on the lake"
n=0
while [ "$(board_seconds)" -lt 1 ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
[ "$(board_seconds)" -ge 1 ] || fail "the lesson clock does not run"

# expect_clock_moved_little BEFORE: after a repaint, the first new time on
# the board is at most two seconds past BEFORE.
expect_clock_moved_little() {
  local before=$1 repainted after n=0
  repainted=$(board_seconds)
  while after=$(board_seconds) && [ "$after" = "$repainted" ] && [ $n -lt 100 ]; do
    sleep 0.05
    n=$((n + 1))
  done
  [ "$after" != "$repainted" ] || fail "the lesson clock stands after the pause"
  [ $((after - before)) -le 2 ] || fail "the lesson clock moved from $before to $after seconds over the pause"
}

BEFORE=$(board_seconds)
send C-z
wait_for_text "Stopped"
sleep 8
type_text "fg"
send Enter
wait_for_text "Your score"
expect_clock_moved_little "$BEFORE"
say "eight seconds stopped by Ctrl-Z do not count on the lesson clock"

# Stopped from outside, the game sees the stop only when it goes on: the
# time since it last read its clock does not count either.
BEFORE=$(board_seconds)
GAME_PID=$(pgrep -P "$(pane_format '#{pane_pid}')" | head -1)
[ -n "$GAME_PID" ] || fail "the game's process is not found"
kill -STOP "$GAME_PID"
wait_for_text "Stopped"
sleep 8
type_text "fg"
send Enter
wait_for_text "Your score"
expect_clock_moved_little "$BEFORE"
say "eight seconds stopped from outside do not count on the lesson clock"

BEFORE=$(board_seconds)
t resize-window -t game -x 70 -y 20
wait_for_text "Please make the window at least 80 x 25"
sleep 8
t resize-window -t game -x 80 -y 25
wait_for_text "Your score"
expect_clock_moved_little "$BEFORE"
say "eight seconds of the size message do not count on the lesson clock"
echo "window size and clock passed"

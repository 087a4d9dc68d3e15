#!/usr/bin/env bash
# Keys a real terminal sends that the game has no use for: Ctrl, Shift and
# Alt with arrows, function keys and letters, mouse reports, focus reports,
# a terminal's answer and paste marks. In tmux at 80 x 25, the game started
# from an interactive shell: none of them may close the name box, change the
# name, choose a menu item, leave level 1 or count as a key there.
#
#   hostile_keys.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup hostile "$@"
tmux_plain_traps

copy_play_folder "$WORK"
t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$WORK" "bash --norc -i" ||
  fail "tmux could not start a session"
t send-keys -t game "TERM=$PANE_TERM LANG=C.UTF-8 '$PROGRAM'; echo \"game ended: \$?\"" Enter

# Each key alone, as a student would press it; the raw reports as the
# terminal writes them.
hostile_keys() {
  local key
  for key in C-Right C-Left C-Up C-Home C-PageDown S-Left S-F1 C-F5 M-F4 S-F12 C-S-Right M-Left \
    M-i M-x M-c M-1 M-Enter M-BSpace M-[ M-O; do
    send "$key"
    sleep 0.05
  done
  local report
  for report in '1b 5b 3c 36 34 3b 34 30 3b 31 30 4d' '1b 5b 3c 30 3b 31 32 3b 35 6d' \
    '1b 5b 4d 60 21 21' '1b 5b 49 1b 5b 4f' '1b 5b 3f 36 34 3b 31 63' \
    '1b 5b 32 30 30 7e 1b 5b 32 30 31 7e'; do
    # shellcheck disable=SC2086 # one argument per byte
    t send-keys -t game -H $report
    sleep 0.05
  done
  # Past the Esc delay, so that a key cut short would have shown by now.
  sleep 0.3
}

wait_for_text "Press ENTER to begin"
send Enter
wait_for_text "Enter your name"
type_text "Ann"
wait_for_text "Name: Ann_"
hostile_keys
type_text "e"
wait_for_text "Name: Anne_"
say "the name box keeps its name and stays open"

send Enter
wait_for_text "Tavriad - Anne"
wait_for_text "»  1  Level 1 - Crossing the lake"
# Shift-Left is Left, as on the PC: from the first item it goes nowhere.
hostile_keys
capture | grep -qF "Main menu" || fail "the menu went away"
capture | grep -qF "»  1  Level 1 - Crossing the lake" || fail "the menu's choice moved"
say "the menu keeps its choice"

send Enter
wait_for_text "Welcome to the first level"
# The intro pages, one Enter each, up to the get-ready page.
for page in 1 2 3 4 5; do
  capture | head -1 | grep -qF "Get ready" && break
  previous=$(capture | head -1)
  send Enter
  for wait in $(seq 1 100); do
    [ "$(capture | head -1)" != "$previous" ] && break
    sleep 0.05
  done
done
wait_for_text "Press ENTER to start"
send Enter
wait_for_text "Exercise 1"
hostile_keys
capture | head -1 | grep -qF "Exercise 1" || fail "the level was left"
capture | grep -qF "Keys: 0" && capture | grep -qF "Errors: 0" || fail "a key was counted in the level"
type_text "#"
wait_for_text "Errors: 1"
say "level 1 stays, and counts no key, until a real one"
echo "hostile keys passed"

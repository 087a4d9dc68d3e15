#!/usr/bin/env bash
# Ctrl-Z in the built game, in a real terminal (tmux at 80 x 25, an
# interactive shell in the pane): the game stops with the shell's prompt
# below its picture, and after `fg` it paints the whole picture again and
# takes keys, also when the window changed size while it was stopped.
#
#   suspend_resume.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup suspend "$@"
tmux_plain_traps

shell_in_work $'! STUDENT.DAT\n.StudentName,Ada\n'
type_text "'$PROGRAM'"
send Enter
wait_for_text "Press ENTER to begin"
send Enter
wait_for_text "Main menu"

game_state() { ps -o stat= -p "$(pgrep -P "$(pane_format '#{pane_pid}')" | head -1)" 2>/dev/null; }

send C-z
wait_for_text "Stopped"
case "$(game_state)" in
  T*) ;;
  *) fail "the game is not stopped after Ctrl-Z (state \"$(game_state)\")" ;;
esac
capture | grep -q "Main menu" || fail "the picture did not stay above the prompt"
say "Ctrl-Z stops the game and gives the prompt below its picture"

# A clear screen, so that only a repaint can bring the picture back.
clear_then_fg "Main menu"
wait_for_text "Tavriad - Ada"
wait_for_text "ESC: go to Exit"
say "fg paints the whole picture again"

# Stopped again, the window grows meanwhile: the picture comes back whole.
send C-z
wait_for_text "Stopped"
t resize-window -t game -x 100 -y 30
type_text "clear"
send Enter
type_text "fg"
send Enter
wait_for_text "Main menu"
capture | grep -q "Please make the window" && fail "a size message after fg in a larger window"
say "fg in a window grown meanwhile paints the picture"

# Stopped while the window is too small: after fg the size message is back,
# and the picture once the window is large enough again.
t resize-window -t game -x 60 -y 20
wait_for_text "Please make the window"
send C-z
wait_for_text "Stopped"
type_text "clear"
send Enter
type_text "fg"
send Enter
wait_for_text "Please make the window"
t resize-window -t game -x 80 -y 25
wait_for_text "Main menu"
say "fg in a window too small shows the size message again"

# Keys still reach the game: X and Enter lead to the farewell.
send x
sleep 0.2
send Enter
wait_for_text "Thank you for playing"
say "keys are taken after fg"
echo "suspend and resume passed"

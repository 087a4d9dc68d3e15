#!/usr/bin/env bash
# A paste of several thousand characters into the name box of the built
# game, in a real terminal (tmux at 80 x 25), then Enter: no key may be lost,
# so the box closes and the main menu comes, with the name cut to the box's
# length.
#
#   paste_flood.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup paste "$@"
tmux_plain_traps

copy_play_folder "$WORK"
t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$WORK" \
  "TERM=$PANE_TERM LANG=C.UTF-8 '$PROGRAM'; sleep 300" || fail "tmux could not start a session"

wait_for_text "Press ENTER to begin"
t send-keys -t game Enter
wait_for_text "Enter your name"

# 6000 letters and the Enter in one paste (tmux sends the line feed as a
# carriage return): more than the backend queues at once and more than the
# terminal's own input buffer holds, so the Enter comes last of a flood.
LETTERS=$(head -c 6000 /dev/zero | tr '\0' 'x' | sed 's/x\{10\}/Abcdefghij/g')
[ "${#LETTERS}" = 6000 ] || fail "the paste is ${#LETTERS} characters, not 6000"
t set-buffer -b flood -- "$LETTERS"$'\n'
# The game is held while the paste comes, so that all of it waits at once:
# the terminal's buffer fills up and the rest waits in tmux.
GAME_PID=$(pgrep -P "$(t display-message -p -t game '#{pane_pid}')" | head -1)
[ -n "$GAME_PID" ] || fail "no game process in the pane"
kill -STOP "$GAME_PID"
t paste-buffer -b flood -t game
sleep 0.5
kill -CONT "$GAME_PID"
wait_for_text "Main menu" 30
echo "ok: the Enter after a paste of 6000 characters closes the name box"

# The window title carries the name: the start of the paste, cut short.
TITLE=$(capture | head -1)
NAME=$(sed -n 's/.*Tavriad - \(Abcdefghij[A-Za-z]*\).*/\1/p' <<<"$TITLE")
[ -n "$NAME" ] || fail "the title holds no name from the paste: \"$TITLE\""
[ "${#NAME}" -lt 80 ] || fail "the name was not cut to the box: ${#NAME} characters"
case "$LETTERS" in
  "$NAME"*) ;;
  *) fail "the name is not the start of the paste: \"$NAME\"" ;;
esac
echo "ok: the name is the paste's start, cut to the box (\"$NAME\")"
echo "paste flood passed"

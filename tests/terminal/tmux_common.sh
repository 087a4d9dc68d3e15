# Shared set-up and helpers of the real-terminal tests (sourced, not run).
#
#   . tmux_common.sh; tmux_test_setup NAME "$@"
#
# takes PROGRAM and PLAY_DIR from the arguments, skips (77) without tmux,
# picks a UTF-8 locale and the pane's terminal type, and makes the test's own
# tmux socket (SOCKET) and work folder (WORK). The script sets its own
# cleanup trap. Every helper waits a bounded time.

tmux_test_setup() {
  local name=$1
  shift
  PROGRAM=${1:?usage: $name.sh PROGRAM PLAY_DIR}
  PLAY_DIR=${2:?usage: $name.sh PROGRAM PLAY_DIR}
  PROGRAM=$(realpath "$PROGRAM") && PLAY_DIR=$(realpath "$PLAY_DIR") || exit 1
  [ -x "$PROGRAM" ] || { echo "FAIL: $PROGRAM is no program"; exit 1; }
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
  fi
  # Character positions in the screen lines are counted in UTF-8.
  local utf8 candidate
  for utf8 in C.UTF-8 C.utf8 en_US.UTF-8; do
    if locale -a 2>/dev/null | grep -qix "$utf8"; then
      export LC_ALL=$utf8
      break
    fi
  done
  # The terminal type inside the pane: the first one this machine knows.
  PANE_TERM=xterm-256color
  for candidate in tmux-256color screen-256color xterm-256color; do
    if infocmp "$candidate" >/dev/null 2>&1; then
      PANE_TERM=$candidate
      break
    fi
  done
  # The game's Esc delay is its own, not the user's.
  unset ESCDELAY
  SOCKET=tavrion-$name-$$
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavrion-$name.XXXXXX") || exit 1
  FAILED=0
  SESSION_DIR=
}

# The test's tmux server goes, and its socket file with it.
tmux_remove_server() {
  tmux -L "$SOCKET" kill-server >/dev/null 2>&1
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
}

# The end of a test that keeps nothing: the tmux server goes (the game saves
# on the hang-up, so it is given a moment to end before its folder goes).
tmux_plain_cleanup() {
  tmux_remove_server
  sleep 0.5
  rm -rf "$WORK"
}
tmux_plain_traps() {
  trap tmux_plain_cleanup EXIT
  trap 'exit 1' INT TERM HUP
}

# tmux on the test's own server; never reads the test's own standard input.
t() { tmux -L "$SOCKET" "$@" </dev/null; }
# The visible screen as text, one line per row.
capture() { t capture-pane -p -t game 2>/dev/null; }
pane_format() { t display-message -p -t game "$1"; }
# send KEY...: tmux key names (Enter, Escape, Down, F1) or text. A key that
# follows Esc within the Esc delay reads as Alt with that key, as it does
# from a terminal, so a last Escape is given time to stand alone.
send() {
  t send-keys -t game "$@"
  [ "${!#}" != Escape ] || sleep 0.1
}
# type_text TEXT: TEXT as typed, character by character.
type_text() { t send-keys -t game -l "$1"; }

say() { echo "ok: $*"; }
fail() {
  FAILED=1
  echo "FAIL: $*"
  echo "---- screen ----"
  capture
  echo "----------------"
  if [ -n "${SESSION_DIR:-}" ] && [ -s "$SESSION_DIR/program.err" ]; then
    echo "program's errors:"
    cat "$SESSION_DIR/program.err"
  fi
  exit 1
}

# wait_for_text TEXT [SECONDS]: until TEXT is on the visible screen. A script
# that defines game_ended_early (it fails when the game is gone) is told on
# every look, so a game that ended is not waited for.
wait_for_text() {
  local text=$1 limit=$(( ${2:-10} * 20 )) i=0
  while [ $i -lt $limit ]; do
    capture | grep -qF -- "$text" && return 0
    declare -F game_ended_early >/dev/null && game_ended_early "$text"
    sleep 0.05
    i=$((i + 1))
  done
  fail "\"$text\" did not appear"
}

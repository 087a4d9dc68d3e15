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

# The end of a test that keeps its session files when it failed: the tmux
# server goes, and a game still running in SESSION_DIR is killed.
tmux_keeping_cleanup() {
  tmux_remove_server
  if [ -n "${SESSION_DIR:-}" ] && [ -s "$SESSION_DIR/program.pid" ]; then
    kill -KILL "$(cat "$SESSION_DIR/program.pid")" >/dev/null 2>&1
  fi
  if [ "$FAILED" = 0 ]; then rm -rf "$WORK"; else echo "session files kept in $WORK"; fi
}
tmux_keeping_traps() {
  trap tmux_keeping_cleanup EXIT
  trap 'FAILED=1; exit 1' INT TERM HUP
}

# copy_play_folder DIR [RECORD]: a fresh copy of the play folder in DIR, with
# RECORD as its student file (none when RECORD is empty).
copy_play_folder() {
  mkdir -p "$1"
  cp -R "$PLAY_DIR"/. "$1"/
  rm -f "$1"/STUDENT.DAT
  [ -z "${2:-}" ] || printf '%s' "$2" >"$1"/STUDENT.DAT
}

# shell_in_work RECORD [BASH_SWITCH...]: the play folder in WORK with RECORD
# as its student file, and an interactive bash in the pane, at its prompt
# "prompt$ ".
shell_in_work() {
  copy_play_folder "$WORK" "$1"
  shift
  t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$WORK" \
    "env PS1='prompt\$ ' TERM=$PANE_TERM LANG=C.UTF-8 bash --norc $* -i" ||
    fail "tmux could not start a session"
  wait_for_text 'prompt$'
}

# wait_for_file FILE [SECONDS]: until FILE is there and not empty.
wait_for_file() {
  local file=$1 limit=$(( ${2:-10} * 20 )) i=0
  while [ $i -lt $limit ]; do
    [ -s "$file" ] && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "$file did not appear"
}

# wait_for_end PID [WHAT]: until the process is gone; a game that hangs
# fails, with WHAT as the reason when given.
wait_for_end() {
  local pid=$1 i=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $i -lt 200 ] || fail "${2:-the game (pid $pid) is still running}"
    sleep 0.05
    i=$((i + 1))
  done
}

# wait_for_choice TEXT [SECONDS]: until the line holding TEXT also holds the
# choice marker (a menu's current item).
wait_for_choice() {
  local text=$1 limit=$(( ${2:-10} * 20 )) i=0
  while [ $i -lt $limit ]; do
    capture | grep -F -- "$text" | grep -qF "»" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "\"$text\" did not become the choice"
}

# clear_then_fg TEXT: the stopped game's shell clears its screen (TEXT must
# go, so that only a repaint brings it back), then fg, until TEXT is back.
clear_then_fg() {
  type_text "clear"
  send Enter
  sleep 0.3
  capture | grep -qF -- "$1" && fail "the screen did not clear"
  type_text "fg"
  send Enter
  wait_for_text "$1"
}

# through_level1_intro: from the first of level 1's four intro pages (each
# left with Enter once it shows) past "Get ready" into the lesson.
through_level1_intro() {
  wait_for_text "Welcome to the first level"
  local page previous n
  for page in 1 2 3 4; do
    previous=$(capture | head -1)
    send Enter
    n=0
    while [ "$(capture | head -1)" = "$previous" ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
  done
  wait_for_text "Get ready"
  send Enter
}

# lake_head: the character at the head of the lake's line. The fish is the
# first group of filled columns of the lake (it has no blank column and
# always keeps one blank column before the head); the head letter stands
# alone in the next filled column.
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

# pass_lesson_from_lake WHICH: the lesson on the screen typed from the lake's
# head letters until its results; a try that ends before the lesson's keys
# were all in play is played again, three tries in all. The passing try is
# left in LESSON_TRY, the results on the screen.
LESSON_TRY=
pass_lesson_from_lake() {
  local try keys count letter screen n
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
      LESSON_TRY=$try
      return 0
    fi
    send Enter
    n=0
    while capture | grep -qF -- "--- Press [ENTER]" && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
  done
  fail "$1 was not passed in three tries"
}

# game_from_shell LINE: an interactive bash in a new pane in SESSION_DIR and
# LINE typed at its prompt between two `stty -g` (to stty.before and
# stty.after); LINE starts the game, which writes its pid to program.pid.
game_from_shell() {
  t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$SESSION_DIR" \
    "env TERM=$PANE_TERM PS1='ready> ' bash --norc --noprofile -i" || fail "tmux could not start a session"
  wait_for_text "ready>"
  type_text "stty -g >stty.before; $1; stty -g >stty.after"
  send Enter
  wait_for_text "Press ENTER to begin"
  wait_for_file "$SESSION_DIR/program.pid"
}

# name_the_student NAME: through the title to the name box, the name typed
# and accepted; the menu shows it. Nothing may have saved it yet.
name_the_student() {
  send Enter
  wait_for_text "Enter your name"
  type_text "$1"
  wait_for_text "Name: $1"
  send Enter
  wait_for_text "Tavriad - $1"
  ! grep -qaF "$1" "$SESSION_DIR/STUDENT.DAT" || fail "the name was saved before the game ended"
}

# expect_modes_and_cursor_back: after the game, the terminal modes in
# SESSION_DIR's stty.after are those of stty.before, the cursor is shown and
# the cursor keys are normal.
expect_modes_and_cursor_back() {
  wait_for_file "$SESSION_DIR/stty.after"
  cmp -s "$SESSION_DIR/stty.before" "$SESSION_DIR/stty.after" ||
    fail "terminal modes differ: $(cat "$SESSION_DIR/stty.before") / $(cat "$SESSION_DIR/stty.after")"
  [ "$(pane_format '#{cursor_flag}#{keypad_cursor_flag}')" = 10 ] ||
    fail "cursor or keypad not put back: $(pane_format 'cursor #{cursor_flag} keypad #{keypad_cursor_flag}')"
}

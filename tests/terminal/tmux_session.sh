#!/usr/bin/env bash
# Plays short sessions of the built game in a real terminal, tmux at 80 x 25,
# and reads the screen back: the box-drawing glyphs, the colours, the keys,
# the way out, the picture left behind and the student file.
#
#   tmux_session.sh PROGRAM PLAY_DIR
#
# PROGRAM is the built game, PLAY_DIR the folder of its data files (copied
# into a fresh folder for each session). Exit status 0: passed, 1: failed,
# 77: skipped (no tmux). Every wait is bounded; the tmux server is removed on
# every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup tmux_session "$@"
tmux_keeping_traps

# ---- Helpers (for the sessions below and for more of them) ----

# start_game NAME [TERM [SWITCH...]]: runs the game in a fresh copy of the
# play folder, in a new 80 x 25 session, with TERM (which may be empty) as
# its terminal type and the switches on its command line. STUDENT_FILE, when
# set, is the student file the game finds. The runner notes the program's
# pid, its exit status and the terminal modes before and after.
STUDENT_FILE=
start_game() {
  local name=$1 term=${2-$PANE_TERM}
  shift $(($# < 2 ? $# : 2))
  local switches="$*"
  t kill-server >/dev/null 2>&1
  SESSION_DIR=$WORK/$name
  copy_play_folder "$SESSION_DIR" "$STUDENT_FILE"
  cat >"$SESSION_DIR/run.sh" <<'RUNNER'
#!/bin/sh
# A locale without UTF-8, so the game's own fallback is used.
unset LC_ALL LC_CTYPE
export LANG=C TERM="$1"
shift
stty -g >stty.before
# Should the test itself be killed, nothing it started outlives it for long.
(sleep 300; [ -s program.pid ] && kill -KILL "$(cat program.pid)") >/dev/null 2>&1 &
sh -c 'echo $$ >program.pid; exec "$@"' sh "$@" 2>program.err
echo $? >exitcode
stty -g >stty.after
exec sleep 300
RUNNER
  t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$SESSION_DIR" \
    "sh ./run.sh '$term' '$PROGRAM' $switches" || fail "tmux could not start a session"
  # What the game writes to its terminal, for the cursor it leaves.
  t pipe-pane -t game "cat >>'$SESSION_DIR/pane.out'"
}

# capture_colour keeps the colours (as SGR sequences); capture_all adds the
# lines scrolled away.
capture_colour() { t capture-pane -p -e -t game; }
capture_all() { t capture-pane -p -S - -t game; }
# row N: line N (1-based) of the visible screen.
row() { capture | sed -n "${1}p"; }
# A game that ended is not waited for.
game_ended_early() {
  [ -s "$SESSION_DIR/exitcode" ] &&
    fail "the program ended (status $(cat "$SESSION_DIR/exitcode")) before \"$1\" appeared"
  return 0
}

# wait_for_row ROW TEXT [SECONDS]: until line ROW holds TEXT.
wait_for_row() {
  local line=$1 text=$2 limit=$(( ${3:-10} * 20 )) i=0
  while [ $i -lt $limit ]; do
    row "$line" | grep -qF -- "$text" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "row $line does not hold \"$text\""
}

# wait_for_exit [SECONDS]: until the program has ended; its exit status is
# then in STATUS.
STATUS=
wait_for_exit() {
  local limit=$(( ${1:-10} * 20 )) i=0
  while [ $i -lt $limit ]; do
    if [ -s "$SESSION_DIR/exitcode" ]; then
      STATUS=$(cat "$SESSION_DIR/exitcode")
      return 0
    fi
    sleep 0.05
    i=$((i + 1))
  done
  fail "the program did not end"
}

# expect_at ROW COLUMN TEXT: TEXT stands at that place (1-based) of the screen.
expect_at() {
  local line
  line=$(row "$1")
  [ "${line:$(($2 - 1)):${#3}}" = "$3" ] || fail "row $1, column $2 does not hold \"$3\": \"$line\""
}

# frame_problem [BOTTOM]: says what is wrong with the double-line frame of
# the full-width window on rows 1 to BOTTOM (24 unless told); nothing when it
# is whole.
frame_problem() {
  local last=${1:-24} screen top bottom middle
  screen=$(capture)
  top=$(sed -n 1p <<<"$screen")
  bottom=$(sed -n "${last}p" <<<"$screen")
  middle=$(sed -n 12p <<<"$screen")
  if [ "${#top}" -ne 80 ] || [ "${top:0:2}" != "╔═" ] || [ "${top:78:2}" != "═╗" ]; then
    echo "row 1 is no double-line frame top: \"$top\""
  elif [ "$bottom" != "╚$(printf '═%.0s' $(seq 78))╝" ]; then
    echo "row $last is no double-line frame bottom: \"$bottom\""
  elif [ "${#middle}" -ne 80 ] || [ "${middle:0:1}" != "║" ] || [ "${middle:79:1}" != "║" ]; then
    echo "row 12 has no frame sides: \"$middle\""
  fi
}
expect_frame() {
  local problem
  problem=$(frame_problem "$@")
  [ -z "$problem" ] || fail "$problem"
}
# wait_for_frame [BOTTOM]: until the frame is whole.
wait_for_frame() {
  local i=0
  while [ -n "$(frame_problem "$@")" ]; do
    [ $i -lt 200 ] || expect_frame "$@"
    sleep 0.05
    i=$((i + 1))
  done
}

# expect_palette_colours: the screen is in colour, and every colour is one of
# the 256-colour indices of the game's 16-colour palette.
expect_palette_colours() {
  local codes bad
  codes=$(capture_colour | grep -oE $'\e\\[[0-9;]*m' | grep -oE '[34]8;5;[0-9]+' | sed 's/.*;//' | sort -un)
  [ -n "$codes" ] || fail "no 256-colour sequences on the screen"
  bad=$(echo "$codes" | grep -vxE '16|19|34|37|124|127|130|248|240|63|83|87|203|207|227|231')
  [ -z "$bad" ] || fail "colours outside the palette: $(echo $bad)"
  [ "$(echo "$codes" | wc -l)" -ge 3 ] || fail "only $(echo $codes) as colours"
}

# expect_terminal_restored: modes as before the game, cursor shown, normal
# screen and cursor keys; the picture stays above the prompt's line.
expect_terminal_restored() {
  cmp -s "$SESSION_DIR/stty.before" "$SESSION_DIR/stty.after" ||
    fail "terminal modes differ after the game:" \
      "$(cat "$SESSION_DIR/stty.before") / $(cat "$SESSION_DIR/stty.after")"
  [ "$(pane_format '#{cursor_flag}#{alternate_on}#{keypad_cursor_flag}')" = 100 ] ||
    fail "cursor, screen or keypad not put back:" \
      "$(pane_format 'cursor #{cursor_flag} alternate #{alternate_on} keypad #{keypad_cursor_flag}')"
  [ -z "$(row 25)" ] || fail "the line below the picture is not free: \"$(row 25)\""
  [ "${1:-}" = "" ] || capture_all | grep -qF -- "$1" || fail "the last picture (\"$1\") is gone"
}

# last_at CODE: the byte offset of the last CODE the game wrote; empty when
# it wrote none.
last_at() {
  [ -n "$1" ] && grep -obUaF -- "$1" "$SESSION_DIR/pane.out" 2>/dev/null | tail -n 1 | cut -d: -f1
}
# expect_cursor_left_plain: after the game, the cursor waits at the start of
# row 25 in the terminal's normal shape: its last cursor code was the normal
# one, after any hidden or very visible one.
expect_cursor_left_plain() {
  [ "$(pane_format '#{cursor_x},#{cursor_y}')" = "0,24" ] ||
    fail "the cursor is not at the start of row 25 after the game: $(pane_format '#{cursor_x},#{cursor_y}')"
  local normal hidden strong n=0
  normal=$(tput -T "$PANE_TERM" cnorm 2>/dev/null)
  hidden=$(tput -T "$PANE_TERM" civis 2>/dev/null)
  strong=$(tput -T "$PANE_TERM" cvvis 2>/dev/null)
  [ -n "$normal" ] || { say "($PANE_TERM has no normal cursor code; its shape is not checked)"; return 0; }
  while [ -z "$(last_at "$normal")" ] && [ $n -lt 40 ]; do sleep 0.05; n=$((n + 1)); done
  local at_normal at_hidden at_strong
  at_normal=$(last_at "$normal")
  at_hidden=$(last_at "$hidden")
  at_strong=$(last_at "$strong")
  [ -n "$at_normal" ] || fail "the game never gave the cursor its normal shape"
  [ "${at_hidden:--1}" -lt "$at_normal" ] || fail "the cursor was left hidden"
  [ "${at_strong:--1}" -lt "$at_normal" ] || fail "the cursor was left very visible (block)"
}

# ---- Sessions ----

# A new student: title and name screen, the menu by keys, the way out.
# leave_game: from the exit item of the menu, Enter through the exit and
# credits screens; the game must end with status 0.
leave_game() {
  send Enter
  wait_for_text "Thanks for playing"
  send Enter
  wait_for_text "Press ENTER to leave the game"
  send Enter
  wait_for_exit
  [ "$STATUS" = 0 ] || fail "exit status $STATUS, not 0"
}

session_play_and_exit() {
  start_game play
  wait_for_text "Press ENTER to begin"
  expect_frame
  # Behind 35 box-drawing glyphs: each glyph takes exactly one column.
  expect_at 1 36 " Tavriad "
  say "frame of double-line box characters, caption in its place"
  expect_palette_colours
  say "colours from the palette"
  [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "the game uses the alternate screen"
  send Enter
  wait_for_text "Enter your name"

  type_text "Ada"
  wait_for_text "Name: Ada"
  say "typed letters arrive"
  send Enter
  wait_for_text "Main menu"
  expect_frame
  wait_for_choice "Level 1"
  send Down
  wait_for_choice "Level 2"
  say "arrow key arrives as an extended key"

  # Too small a window: the message, then everything back.
  t resize-window -t game -x 70 -y 20
  wait_for_text "Please make the window at least 80 x 25"
  t resize-window -t game -x 80 -y 25
  wait_for_frame
  wait_for_text "Main menu"
  ! capture | grep -qF "Please make the window" || fail "the message stays after the window grew"
  say "too small a window asks for more room, and the game comes back whole"

  send Escape
  wait_for_choice "X  Exit"
  say "Esc arrives alone"
  leave_game
  say "the game ends with status 0"
  expect_terminal_restored "Press ENTER to leave the game"
  say "terminal put back, last picture left above the prompt"
  expect_cursor_left_plain
  say "the cursor waits at the start of row 25 in its normal shape"
  [ -s "$SESSION_DIR/STUDENT.DAT" ] && grep -qa "Ada" "$SESSION_DIR/STUDENT.DAT" ||
    fail "STUDENT.DAT was not written with the student's name"
  say "STUDENT.DAT written"
}

# Level 1 from the menu: a short exercise typed by keys, then Esc back to
# the menu with the record saved.
# head_letter: the letter at the front of the lake's line, the leftmost
# capital (or ";") on the lake's rows; the fish's drawing has none.
head_letter() {
  capture | sed -n '3,10p' | awk '{ l = substr($0, 3, 76)
    for (i = 1; i <= length(l); i++) { c = substr(l, i, 1)
      if (c ~ /[A-Z;]/ && (b == 0 || i < b)) { b = i; k = c } } }
    END { print tolower(k) }'
}
session_level1() {
  start_game level1
  wait_for_text "Press ENTER to begin"
  send Enter
  wait_for_text "Enter your name"
  type_text "Robin"
  send Enter
  wait_for_choice "Level 1 - Crossing the lake"
  send Enter
  through_level1_intro
  wait_for_text "Your score"
  wait_for_text "Crossing the lake"
  say "the lake and the score board"
  local i letter
  for i in $(seq 1 10); do
    letter=$(head_letter)
    [ -n "$letter" ] || fail "no letter on the lake"
    type_text "$letter"
    wait_for_text "Keys: $i"
  done
  capture | grep -qF "Errors: 0" || fail "a head letter counted as an error"
  say "ten letters typed from the lake, no errors"
  type_text "#"
  wait_for_text "Errors: 1"
  say "a wrong key counts an error"
  send Escape
  wait_for_text "Tavriad - Robin"
  grep -qa "^.StudentName,Robin" "$SESSION_DIR/STUDENT.DAT" &&
    grep -qa "^.Level,1" "$SESSION_DIR/STUDENT.DAT" ||
    fail "STUDENT.DAT does not hold the level's record"
  say "Esc leaves the level; STUDENT.DAT saved"
  send Escape
  leave_game
}

# Level 1 played to its end: a stored student at the last lesson and a short
# lesson length from the command line; the head letters are read off the
# lake and typed until the results, then the completion page and the
# certificate with the student's name.
session_level1_complete() {
  STUDENT_FILE='! STUDENT.DAT
.StudentName,Robin Reed
.MaxLevel,1
.Level,1
.Difficulty,1

.SetLevel,1,1,A,5,120,6
'
  start_game complete "$PANE_TERM" -L12
  STUDENT_FILE=
  wait_for_text "Press ENTER to begin"
  send Enter
  # A stored name needs no name screen.
  wait_for_text "Tavriad - Robin Reed"
  wait_for_choice "Level 1 - Crossing the lake"
  send Enter
  through_level1_intro
  wait_for_text "Exercise 6 - Add numbers"
  say "the stored student starts level 1 at its last lesson"
  pass_lesson_from_lake "the last lesson"
  say "the last lesson typed from the lake and passed (try $LESSON_TRY)"
  send Enter
  wait_for_text "You have completed level 1"
  say "the completion page"
  send Enter
  wait_for_text "Tavriad - Robin Reed"
  [ -s "$SESSION_DIR/CERT1A.PRN" ] || fail "no certificate CERT1A.PRN was written"
  grep -qF "Robin Reed" "$SESSION_DIR/CERT1A.PRN" || fail "CERT1A.PRN does not hold the student's name"
  ! grep -qF "<NAME" "$SESSION_DIR/CERT1A.PRN" || fail "CERT1A.PRN keeps an unfilled name field"
  grep -qa "^.MaxLevel,2" "$SESSION_DIR/STUDENT.DAT" || fail "level 2 was not opened in STUDENT.DAT"
  say "CERT1A.PRN holds the student's name; level 2 is open"
  send Escape
  wait_for_choice "X  Exit"
  leave_game
  expect_terminal_restored
  expect_cursor_left_plain
  expect_frame
  say "the last picture keeps its top row; the cursor waits on row 25 in its normal shape"
}

# SIGTERM in the middle of a game: the student file is saved first.
session_terminate() {
  start_game terminate
  wait_for_text "Press ENTER to begin"
  send Enter
  wait_for_text "Enter your name"
  type_text "Bo"
  wait_for_text "Name: Bo"
  send Enter
  wait_for_text "Main menu"
  # Whatever the game saved so far goes, so the file can only come from the
  # save on the signal.
  rm -f "$SESSION_DIR/STUDENT.DAT"
  kill -TERM "$(cat "$SESSION_DIR/program.pid")" || fail "no program to signal"
  wait_for_exit
  [ "$STATUS" = 143 ] || fail "exit status $STATUS after SIGTERM, not 143"
  expect_terminal_restored "Main menu"
  [ -s "$SESSION_DIR/STUDENT.DAT" ] && grep -qa "Bo" "$SESSION_DIR/STUDENT.DAT" ||
    fail "STUDENT.DAT was not saved on SIGTERM"
  say "SIGTERM saves the student file and puts the terminal back"
}

# A terminal the game cannot use: a clear message, no game.
session_refuse() {
  local term=$1 text=$2
  start_game "refuse-$term" "$term"
  wait_for_exit
  [ "$STATUS" != 0 ] || fail "TERM=$term: the game started"
  grep -qF -- "$text" "$SESSION_DIR/program.err" || fail "TERM=$term: no message \"$text\""
  say "TERM=$term refused: $(cat "$SESSION_DIR/program.err")"
}

session_play_and_exit
session_level1
session_level1_complete
session_terminate
session_refuse no-such-terminal "is unknown"
session_refuse dumb "cannot place the cursor"
session_refuse "" "TERM is not set"
echo "all terminal sessions passed"

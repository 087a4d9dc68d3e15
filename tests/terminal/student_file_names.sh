#!/usr/bin/env bash
# Student files the game did not write, in a real terminal (tmux at 80 x 25,
# the game started from an interactive shell):
#   - a -S name too long for the record, beside the file its first 79
#     characters name: the game refuses it at once on standard error with
#     exit status 3, and every file in the folder stays byte for byte;
#   - a STUDENT.DAT in UTF-16 and a -N name in UTF-8: a box after the title
#     names the file and where its bytes are kept, the name shows as typed,
#     and after the way out the old bytes are in STUDENT.BAK.
#
#   student_file_names.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup names "$@"
tmux_plain_traps

FOLDER=$WORK/play
mkdir -p "$FOLDER"
cp -R "$PLAY_DIR"/. "$FOLDER"/
rm -f "$FOLDER/STUDENT.DAT"

# shell: an interactive bash in the pane, in the play folder.
shell() {
  t kill-server >/dev/null 2>&1
  t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$FOLDER" \
    "env TERM=$PANE_TERM PS1='ready> ' bash --norc --noprofile -i" || fail "tmux could not start a session"
  wait_for_text "ready>"
}
# run ARGUMENTS: the game started from the shell, its standard error in
# program.err and its status shown as "statusK=N" when it ends. K counts the
# runs, so that the last run's line, still on the screen before the clear,
# is not taken for this one's.
RUNS=0
run() {
  RUNS=$((RUNS + 1))
  t send-keys -t game "clear; '$PROGRAM' $1 2>../program.err; echo status$RUNS=\$?" Enter
}
# wait_for_status: until this run's status line stands alone on a row; it
# goes to STATUS.
wait_for_status() {
  local i=0
  while [ $i -lt 400 ]; do
    STATUS=$(capture | sed -n "s/^status$RUNS=\([0-9][0-9]*\)\$/\1/p" | tail -n 1)
    [ -n "$STATUS" ] && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "the game did not end"
}
# The folder's files with their checksums, to see that nothing changed.
listing() { (cd "$FOLDER" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# The first 79 characters of NAME.DAT name a file of the student's: a folder
# path, and a name that cuts ".DAT" to ".D".
mkdir -p "$FOLDER/notes"
long_file=notes/$(printf 'm%.0s' $(seq 73))
printf 'my own notes\n' >"$FOLDER/$long_file"
short_cut=$(printf 'k%.0s' $(seq 77))
printf '.StudentName,Other\n.MaxLevel,4\n' >"$FOLDER/$short_cut.D"
printf '.StudentName,Kim\n.MaxLevel,2\n' >"$FOLDER/STUDENT.DAT"
before=$(listing)

shell
for name in "${long_file}X" "$short_cut" "$(printf 'z%.0s' $(seq 300))"; do
  rm -f "$WORK/program.err"
  run "-DB -S$name -NAnn"
  wait_for_status
  [ "$STATUS" = 3 ] || fail "-S with ${#name} characters ended with status $STATUS, not 3"
  grep -qF "the student file name $name.DAT is too long" "$WORK/program.err" ||
    fail "no clear message for -S with ${#name} characters: $(cat "$WORK/program.err")"
  grep -qF "at most 79 characters" "$WORK/program.err" || fail "the message gives no limit"
  ! capture | grep -qF "Press ENTER" || fail "the game started with a name that does not fit"
  [ "$(listing)" = "$before" ] || fail "a file changed after -S with ${#name} characters"
  say "-S with ${#name} characters: refused with status 3, every file as it was"
done
t kill-server

# A student file in UTF-16, and a name typed in UTF-8.
rm -f "$FOLDER/STUDENT.BAK"
printf '\xff\xfe.\0S\0t\0u\0d\0e\0n\0t\0N\0a\0m\0e\0,\0K\0i\0m\0\r\0\n\0' >"$FOLDER/STUDENT.DAT"
cp "$FOLDER/STUDENT.DAT" "$WORK/foreign"
shell
run "-NJosé"
wait_for_text "Press ENTER to begin"
send Enter
wait_for_text "Not read"
wait_for_text "Your progress could not be read from"
wait_for_text "it holds nothing that this game can read"
wait_for_text "Its content is kept in STUDENT.BAK before your progress is saved."
cmp -s "$FOLDER/STUDENT.DAT" "$WORK/foreign" || fail "STUDENT.DAT changed before any save"
[ ! -e "$FOLDER/STUDENT.BAK" ] || fail "STUDENT.BAK was made before the first save"
say "a UTF-16 student file is told after the title, and left alone"
send Enter
wait_for_text "Tavriad - José"
say "-NJosé shows as José"
send x
send Enter
wait_for_text "has been saved"
send Enter
wait_for_text "Credits"
send Enter
wait_for_status
[ "$STATUS" = 0 ] || fail "the game ended with status $STATUS, not 0"
cmp -s "$FOLDER/STUDENT.BAK" "$WORK/foreign" || fail "STUDENT.BAK does not hold the old bytes"
LC_ALL=C grep -qax $'.StudentName,Jos\x82' "$FOLDER/STUDENT.DAT" ||
  fail "the name is not stored in the screen's characters"
say "the old bytes are in STUDENT.BAK, the new record in STUDENT.DAT"

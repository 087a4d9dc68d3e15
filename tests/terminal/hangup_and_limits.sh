#!/usr/bin/env bash
# The student's progress under what ends or fails the game in a real
# terminal (tmux at 80 x 25):
#   - the window closed under an interactive shell (the game gets a hang-up
#     from the kernel and another from the shell), a few times over, and a
#     burst of hang-up, terminate and interrupt signals: the progress is in
#     the student file and no temporary file is left;
#   - a file-size limit that the student file cannot be written under: the
#     game tells it and goes on, ends with a plain status (not by SIGXFSZ),
#     puts the terminal back and leaves the old file whole.
#
#   hangup_and_limits.sh PROGRAM PLAY_DIR
#
# Exit status 0: passed, 1: failed, 77: skipped (no tmux). Every wait is
# bounded; the tmux server is removed on every way out.
set -u

. "$(dirname "$0")/tmux_common.sh"
tmux_test_setup hangup "$@"
tmux_keeping_traps

# expect_saved NAME: the student file holds the new name and the old
# progress beside it, and nothing temporary is left in the folder.
expect_saved() {
  local file=$SESSION_DIR/STUDENT.DAT leftovers
  grep -qax ".StudentName,$1" "$file" && grep -qax ".MaxLevel,3" "$file" ||
    fail "STUDENT.DAT does not hold the progress: $(tr '\n' ' ' <"$file")"
  leftovers=$(ls -A "$SESSION_DIR" | grep -F '.tmp')
  [ -z "$leftovers" ] || fail "left beside the student file: $leftovers"
}

# The old record: progress made earlier, but no name yet, so the game asks
# for one (and a name typed there is saved by nothing but the way out).
OLD_RECORD=$'.StudentName,\n.MaxLevel,3\n.Level,1\n'

SESSION_DIR=
# new_folder NAME: a fresh copy of the play folder with the old record.
new_folder() {
  t kill-server >/dev/null 2>&1
  SESSION_DIR=$WORK/$1
  copy_play_folder "$SESSION_DIR" "$OLD_RECORD"
}

# shell_and_game NAME: an interactive bash in the pane, and the game started
# from it as its foreground job; the game's pid goes to program.pid, its
# status (should the shell outlive it) to exitcode.
shell_and_game() {
  new_folder "$1"
  game_from_shell "sh -c 'echo \$\$ >program.pid; exec \"\$0\"' '$PROGRAM' 2>program.err; echo \$? >exitcode"
}

# The window closed: the tmux server goes, the shell and the game get their
# hang-ups. Several times, since the fault was a race.
for round in 1 2 3 4; do
  shell_and_game "closed-$round"
  name_the_student "Hang$round"
  pid=$(cat "$SESSION_DIR/program.pid")
  t kill-server
  wait_for_end "$pid"
  expect_saved "Hang$round"
  say "window closed under an interactive shell ($round): progress saved, nothing left beside it"
done

# A burst of signals from outside while the shell lives on: the first
# hang-up ends the game, after its save; the rest cut nothing short.
shell_and_game burst
name_the_student "Burst"
pid=$(cat "$SESSION_DIR/program.pid")
kill -HUP "$pid"; kill -HUP "$pid"; kill -TERM "$pid"; kill -INT "$pid"; kill -HUP "$pid"
wait_for_end "$pid"
wait_for_file "$SESSION_DIR/exitcode"
status=$(cat "$SESSION_DIR/exitcode")
[ "$status" = 129 ] || fail "exit status $status after the hang-ups, not 129"
expect_saved "Burst"
expect_modes_and_cursor_back
say "hang-up, terminate and interrupt in a burst: saved once, ended by the hang-up, terminal back"

# A file-size limit that no student file fits under.
new_folder limit
cat >"$SESSION_DIR/run.sh" <<'RUNNER'
#!/bin/sh
export TERM="$1"
stty -g >stty.before
# Standard error goes through a pipe: a file would be under the limit too.
mkfifo err.pipe
cat err.pipe >program.err &
sh -c 'echo $$ >program.pid; ulimit -f 0; exec "$0"' "$2" 2>err.pipe
echo $? >exitcode
wait
stty -g >stty.after
exec sleep 300
RUNNER
t -f /dev/null new-session -d -s game -x 80 -y 25 -c "$SESSION_DIR" "sh ./run.sh '$PANE_TERM' '$PROGRAM'" ||
  fail "tmux could not start a session"
wait_for_text "Press ENTER to begin"
name_the_student "Limit"
send Escape
send Enter
wait_for_text " Not saved "
capture | grep -qF "STUDENT.DAT" && capture | grep -qF "File too large" ||
  fail "the box does not name the file and the reason"
! capture | grep -qF "has been saved" || fail "a save that failed is claimed"
say "a save past the file-size limit is told, with the file and the reason"
send Enter
wait_for_text "Press ENTER to leave the game"
send Enter
wait_for_file "$SESSION_DIR/exitcode"
status=$(cat "$SESSION_DIR/exitcode")
[ "$status" != 153 ] || fail "the game was ended by SIGXFSZ"
[ "$status" = 1 ] || fail "exit status $status, not 1 for a last save that failed"
grep -qF "could not be saved in STUDENT.DAT: File too large" "$SESSION_DIR/program.err" ||
  fail "no word of the failed save on standard error"
expect_modes_and_cursor_back
[ "$(cat "$SESSION_DIR/STUDENT.DAT")" = "$(printf '%s' "$OLD_RECORD")" ] ||
  fail "the old student file changed"
[ -z "$(ls -A "$SESSION_DIR" | grep -F '.tmp')" ] || fail "a temporary file was left"
say "ended with status 1, terminal put back, old file whole, nothing left beside it"
echo "all hang-up and limit sessions passed"

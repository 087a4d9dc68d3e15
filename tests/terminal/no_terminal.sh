#!/bin/sh
# The game started without a terminal (input from /dev/null, output to a
# file) must say why on standard error, write nothing else and end with a
# non-zero status, leaving no student file behind.
#
#   no_terminal.sh PROGRAM PLAY_DIR
set -u
PROGRAM=$(realpath "${1:?usage: no_terminal.sh PROGRAM PLAY_DIR}") || exit 1
PLAY_DIR=$(realpath "${2:?usage: no_terminal.sh PROGRAM PLAY_DIR}") || exit 1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavrion-notty.XXXXXX") || exit 1
trap 'rm -rf "$WORK"' EXIT
cp -R "$PLAY_DIR"/. "$WORK"/
rm -f "$WORK/STUDENT.DAT"
cd "$WORK" || exit 1

check() {
  what=$1
  shift
  status=0
  "$@" >out 2>err || status=$?
  if [ "$status" -eq 0 ]; then echo "FAIL ($what): exit status 0"; exit 1; fi
  if ! grep -q "terminal" err; then echo "FAIL ($what): no message about the terminal:"; cat err; exit 1; fi
  if [ -s out ]; then echo "FAIL ($what): wrote to standard output:"; od -c out | head; exit 1; fi
  if [ -e STUDENT.DAT ]; then echo "FAIL ($what): wrote STUDENT.DAT"; exit 1; fi
  echo "ok ($what, status $status): $(cat err)"
}

check "input from /dev/null" sh -c '"$0" </dev/null' "$PROGRAM"
check "no input at all" sh -c '"$0" <&-' "$PROGRAM"
check "output to a file" sh -c '"$0" <&1' "$PROGRAM"

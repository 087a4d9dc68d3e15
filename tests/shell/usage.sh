#!/usr/bin/env bash
# The usage switches print their texts, exit with code 3 and write no
# student file; without a terminal the game refuses to start.
set -u
prog=$(realpath "${1:?usage: usage.sh PROGRAM}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0
check() {  # check NAME EXPECTED-STATUS EXPECTED-FIRST-LINE EXPECTED-LINES -- ARGS...
  local name=$1 want=$2 first=$3 lines=$4
  shift 5
  local out status
  out=$("$prog" "$@" </dev/null 2>&1)
  status=$?
  if [ "$status" != "$want" ]; then echo "FAIL $name: exit $status, wanted $want"; fail=1; fi
  got_first=$(printf '%s\n' "$out" | head -n 1)
  if [ "$got_first" != "$first" ]; then echo "FAIL $name: first line [$got_first]"; fail=1; fi
  got_lines=$(printf '%s\n' "$out" | wc -l)
  if [ "$got_lines" != "$lines" ]; then echo "FAIL $name: $got_lines lines, wanted $lines"; fail=1; fi
}
banner="TAVRION - Tavriad typing game"
check dash-question 3 "$banner" 8 -- -?
check bare-question 3 "$banner" 8 -- '?'
check banner-only 3 "$banner" 1 -- -??
check more-dash 3 "$banner" 13 -- -?M
check more-slash 3 "$banner" 13 -- /?m
check switches-first 3 "Unrecognized switch [-Q]" 9 -- -Q -?
if [ -e STUDENT.DAT ]; then echo "FAIL: the usage text wrote STUDENT.DAT"; fail=1; fi
out=$("$prog" </dev/null 2>&1)
status=$?
if [ "$status" = 0 ]; then echo "FAIL: started without a terminal"; fail=1; fi
case "$out" in *terminal*) ;; *) echo "FAIL: no clear message without a terminal: [$out]"; fail=1 ;; esac
if [ -e STUDENT.DAT ]; then echo "FAIL: a refused start wrote STUDENT.DAT"; fail=1; fi
[ $fail = 0 ] && echo "usage checks passed"
exit $fail

#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded number of inputs.
set -euo pipefail
build=${1:?usage: run_fuzzers.sh BUILD_DIR}
here=$(cd "$(dirname "$0")/.." && pwd)
# Targets that write files work in memory where the machine has it.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
status=0
found=0
passed=0
failed=0
for target in "$build"/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds="$here/tests/fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "fuzz: $name"
  if "$target" -runs="${FUZZ_RUNS:-20000}" -max_len=4096 -rss_limit_mb=2048 "$corpus" \
    >"$corpus.log" 2>&1; then
    passed=$((passed + 1))
  else
    tail -n 40 "$corpus.log"
    failed=$((failed + 1))
    status=1
  fi
  rm -rf "$corpus" "$corpus.log"
done
[ "$found" = 1 ] || echo "fuzz: no targets"
echo "fuzz: $passed passed, $failed failed"
exit $status

#!/usr/bin/env bash
# Builds the fuzz configuration (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/, writes the seed corpora with
# our own writers, and runs every target (or those named after the time) for
# the given seconds each (default 60), printing executions and findings per
# target. Findings go to build-fuzz/findings/<target>/; a finding to keep is
# copied into fuzz/regressions/<target>/, which the ordinary tests replay.
#
#   fuzz/run.sh [seconds] [target ...]
#
# FUZZ_JOBS targets run side by side (default 1); each target runs
# FUZZ_FORKS processes of libFuzzer's fork mode (default 1), whose
# executions libFuzzer counts together.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
jobs="${FUZZ_JOBS:-1}"
forks="${FUZZ_FORKS:-1}"
all=(vault texttable particles ini profiles scenelist animationgroup nodeloader jpeg2000
     hiddenobject hiddenobjectstate puzzles dialog splash cutscene settings xmlnesting scriptapi)
targets=("${@:-${all[@]}}")

mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
         -DCMAKE_CXX_COMPILER=clang++ -DORRELIND_FUZZ=ON -DBUILD_TESTING=OFF &&
       cmake --build "$build" -j"$(nproc)" --target fuzzseeds "${targets[@]/#/fuzz_}"; } >"$build/build.log" 2>&1; then
  tail -30 "$build/build.log"
  exit 1
fi
"$build/fuzz/fuzzseeds" "$build/seeds" >/dev/null

# The readers that take files get a workspace in memory when there is one:
# the profiles' atomic writes sync every file.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:max_allocation_size_mb=512"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

runOne() {
  local name="$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # Stdout carries the readers' own error lines; it is dropped for speed.
  "$build/fuzz/fuzz_$name" "$corpus" "$build/seeds/$name" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -close_fd_mask=1 -print_final_stats=1 -fork="$forks" -ignore_crashes=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1 || true
  local executions findingCount
  # "Done N runs" alone, or the last "#N" status line (fork mode).
  executions=$(grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' | tail -1 || true)
  [ -n "$executions" ] || executions=$(grep -oE '^#[0-9]+' "$log" | tr -d '#' | tail -1 || true)
  findingCount=$(find "$findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-16s executions %-10s findings %s\n' "$name" "${executions:-?}" "$findingCount"
}

running=0
for name in "${targets[@]}"; do
  runOne "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

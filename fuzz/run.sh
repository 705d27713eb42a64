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
#
#   fuzz/run.sh sweeps [rounds]
#
# runs the damaged-vault sweeps of tests/engine_asan/VaultMutationTest.cpp
# whole, which CTest runs only a sample of: the every-record vault cut at
# every length, and rounds (default 100000) rounds of bit flips, in five
# processes side by side. They build in build-fuzz/sweeps/ (clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, with the tests); each
# process's output goes to build-fuzz/logs/sweeps.<i>.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"

if [ "${1:-}" = "sweeps" ]; then
  rounds="${2:-100000}"
  sweeps="$build/sweeps"
  mkdir -p "$sweeps" "$build/logs"
  if ! { cmake -S "$root" -B "$sweeps" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
           -DCMAKE_CXX_COMPILER=clang++ -DORRELIND_FUZZ=ON -DBUILD_TESTING=ON &&
         cmake --build "$sweeps" -j"$(nproc)" --target engine_asan_tests; } >"$sweeps/build.log" 2>&1; then
    tail -30 "$sweeps/build.log"
    exit 1
  fi
  export ASAN_OPTIONS="detect_leaks=1:max_allocation_size_mb=128"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The truncation sweep and the four blocks of bit flips: one case a shard.
  shards=5
  for ((index = 0; index < shards; index++)); do
    VAULT_SWEEP_ROUNDS="$rounds" GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index \
      "$sweeps/tests/engine_asan_tests" --gtest_filter='VaultMutationTest.TruncationSweep:Blocks/VaultBitFlipTest.*' \
      >"$build/logs/sweeps.$index.log" 2>&1 &
  done
  failed=0
  for ((index = 0; index < shards; index++)); do
    wait -n || failed=$((failed + 1))
  done
  grep -hE '^\[  FAILED  \] .* \([0-9]+ ms\)$|ERROR: [A-Za-z]+Sanitizer|runtime error:' "$build"/logs/sweeps.*.log || true
  printf '%-16s rounds %-10s failed processes %s\n' sweeps "$rounds" "$failed"
  exit $((failed > 0))
fi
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

# A run of scriptapi touches tens of thousands of the game's coverage
# counters, and the entropic schedule's count of every feature of every run
# took half of its time: without it the target runs twice the inputs in the
# same time and reaches more coverage.
targetOptions() {
  case "$1" in
    scriptapi) echo "-entropic=0" ;;
  esac
}

runOne() {
  local name="$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  local options
  read -ra options <<<"$(targetOptions "$name")"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # Stdout carries the readers' own error lines; it is dropped for speed.
  "$build/fuzz/fuzz_$name" "$corpus" "$build/seeds/$name" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -close_fd_mask=1 -print_final_stats=1 -fork="$forks" -ignore_crashes=1 \
    "${options[@]}" -artifact_prefix="$findings/" >"$log" 2>&1 || true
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

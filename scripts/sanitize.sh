#!/usr/bin/env bash
# The sanitizer passes, each a whole build of its own (CMake option
# ORRELIND_SANITIZE):
#   address  every unit and in-process test binary under AddressSanitizer and
#            UndefinedBehaviorSanitizer, in <build>-asan/;
#   thread   the tests of the resource loader and its users (the one place
#            where two threads meet) under ThreadSanitizer, in <build>-tsan/.
# <build> is $BUILD_DIR, else build/ of the source tree. Each test binary
# runs whole, in one process or split in shards of about 20 s each (a case
# of the demo's played scenes takes longer), and the
# shards of a pass run side by side, as many as there are processors, on one
# Xvfb display. The build takes $SANITIZE_JOBS
# compile jobs (as many as processors by default) and ccache when there is
# one. A sanitizer report fails the pass: AddressSanitizer,
# LeakSanitizer and ThreadSanitizer write theirs into <build>-*/sanitizer-reports/,
# so reports from children whose standard error went elsewhere count too;
# UndefinedBehaviorSanitizer's end the process and show in its output. Known
# reports in code that is not ours are suppressed by
# scripts/sanitizer-suppressions.txt. Each pass prints how long its build and
# its run took.
# Usage: sanitize.sh [address|thread]...   (both when none is named)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="${BUILD_DIR:-$root/build}"
# A shard that runs longer is taken for hung: ten times what the longest
# shard takes on an idle machine (the demo's whole play-through under
# AddressSanitizer, a demo scene's case under ThreadSanitizer: about 150 s),
# so that a machine many times busier never reaches it.
binary_timeout=1500
# Compile jobs side by side.
jobs="${SANITIZE_JOBS:-$(nproc)}"

# The test binaries of a pass, one job a line: "path in the build folder|gtest
# filter", followed by "|N" for a binary that runs in N shards
# (GTEST_TOTAL_SHARDS), each shard a process of its own. Most shards take
# about 20 s under the sanitizer on an idle machine; a case of the demo's
# played scenes alone takes minutes. The jobs start in this order: the
# longest first.
address_jobs=(
  "tests/testgame/testgame_tests|DemoPlaythroughTest.*"
  "tests/testgame/testgame_tests|*-DemoPlaythroughTest.*|16"
  "tests/engine_tests|*|6"
  "tests/app_tests|*|3"
  "tests/scenes_tests|*|2"
  "tests/scriptapi_tests|*"
  "tests/hiddenobject_tests|*"
  "tests/platform_tests|*"
  "tests/puzzles_tests|*"
  "tests/tools_tests|*"
)
# The loader thread itself, the loading screen that it reports progress to,
# the scene manager that queues its vaults, the loader's OpenGL context, and
# the played scenes that load behind the loading screen: a case for each of
# the demo's scenes and windows (the boathouse's other cases load it the
# same way), each case a shard of its own, as one takes a minute or two
# under the sanitizer.
thread_jobs=(
  "tests/testgame/testgame_tests|SplashAndLoadingTest.*:DiaryAndSliderTest.*:DemoBoathouseTest.BothTasks*:DemoStoryTest.*:DemoLaboratoryTest.*:DemoDiaryAndVolumeTest.*:Demo/DemoPuzzleRowTest.*:DemoPuzzleRowAgainTest.*:DemoWindowsTest.*:DemoDialogTest.*:DemoButtonsTest.*:DemoCleanLogTest.*|24"
  "tests/app_tests|ResourceManagerTest.*:KeepSets/UnloadRulesTest.*:ThreadTest.*:ThreadCrashTest.*:Ends/ThreadCyclesTest.*:TimedTask*:Calls/TimedTaskPhasesTest.*:GlxLoaderContextTest.*:LoaderContextDrawTest.*|2"
  "tests/scenes_tests|LoadingScreenTest.*:SceneManagerVaultTest.*:DiaryTest.*"
)

targets_of() {
  local job
  for job in "$@"; do
    local path="${job%%|*}"
    printf '%s ' "${path##*/}"
  done
}

# Writes the lines of one section of the suppressions file.
suppressions_of() {
  awk -v section="[$1]" '
    /^\[.*\]$/ { inside = ($0 == section); next }
    inside && !/^#/ && NF { print }
  ' "$root/scripts/sanitizer-suppressions.txt"
}

# Runs a binary with a filter under the time bound, as shard index of shards;
# its output goes to <out>.log, its exit code to <out>.code, its time in
# seconds to <out>.seconds.
run_binary() {
  local timeout="$1" preload="$2" binary="$3" filter="$4" shards="$5" index="$6" out="$7"
  local result=0 started=$SECONDS
  timeout --kill-after=30 "$timeout" env LD_PRELOAD="$preload" GTEST_TOTAL_SHARDS="$shards" \
    GTEST_SHARD_INDEX="$index" "$binary" --gtest_filter="$filter" >"$out.log" 2>&1 || result=$?
  echo "$result" >"$out.code"
  echo $((SECONDS - started)) >"$out.seconds"
}

# Runs the shards of every job of a pass, as many at a time as there are
# processors, in the order of the jobs: more side by side would only slow
# each one down towards its time bound. The script calls itself for this
# under xvfb-run. Leaves, for each job, <name>.log (the output of its
# shards), <name>.code (the first exit code that is not 0) and
# <name>.seconds (the time of its longest shard) in the runs folder.
run_jobs() {
  local build="$1" runs="$2" timeout="$3" preload="$4"
  shift 4
  local slots running=0 job index=0 shard
  slots="$(nproc)"
  for job in "$@"; do
    local path filter shards
    IFS='|' read -r path filter shards <<<"$job"
    index=$((index + 1))
    for ((shard = 0; shard < ${shards:-1}; shard++)); do
      if [ "$running" -ge "$slots" ]; then
        wait -n || true
        running=$((running - 1))
      fi
      (cd "$build/$(dirname "$path")" &&
        run_binary "$timeout" "$preload" "./${path##*/}" "$filter" "${shards:-1}" "$shard" \
          "$runs/$index-${path##*/}.$shard") &
      running=$((running + 1))
    done
  done
  wait
  index=0
  for job in "$@"; do
    local path filter shards
    IFS='|' read -r path filter shards <<<"$job"
    index=$((index + 1))
    local name="$runs/$index-${path##*/}" code=0 seconds=0
    : >"$name.log"
    for ((shard = 0; shard < ${shards:-1}; shard++)); do
      cat "$name.$shard.log" >>"$name.log"
      [ "$code" -ne 0 ] || code="$(cat "$name.$shard.code")"
      [ "$(cat "$name.$shard.seconds")" -le "$seconds" ] || seconds="$(cat "$name.$shard.seconds")"
      rm -f "$name.$shard.log" "$name.$shard.code" "$name.$shard.seconds"
    done
    echo "$code" >"$name.code"
    echo "$seconds" >"$name.seconds"
  done
}
if [ "${1:-}" = "--run-jobs" ]; then
  shift
  run_jobs "$@"
  exit 0
fi

# The build folder, the CMake value and the jobs of a pass, in pass_build,
# pass_sanitizer and pass_jobs; returns 1 for a name that is no pass.
describe() {
  case "$1" in
  address) pass_build="$base-asan" pass_sanitizer=address pass_jobs=("${address_jobs[@]}") ;;
  thread) pass_build="$base-tsan" pass_sanitizer=thread pass_jobs=("${thread_jobs[@]}") ;;
  *) return 1 ;;
  esac
}

# build_pass BUILD SANITIZER JOB...: configures and builds the targets of the
# jobs; leaves the output in <build>/build.log, the exit code in
# <build>/build.code and the time in <build>/build.seconds.
build_pass() {
  local build="$1" sanitizer="$2"
  shift 2
  local started=$SECONDS result=0
  local launcher=()
  if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  local targets
  read -r -a targets <<<"$(targets_of "$@")"
  mkdir -p "$build"
  {
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DORRELIND_SANITIZE="$sanitizer" "${launcher[@]}" &&
      cmake --build "$build" -j"$jobs" --target "${targets[@]}"
  } >"$build/build.log" 2>&1 || result=$?
  echo "$result" >"$build/build.code"
  echo $((SECONDS - started)) >"$build/build.seconds"
}

# run_pass NAME BUILD SANITIZER JOB...: runs and judges one pass whose build
# has ended; returns 1 on a failed build, a failed test or any report.
run_pass() {
  local name="$1" build="$2" sanitizer="$3"
  shift 3
  local reports="$build/sanitizer-reports" runs="$build/sanitizer-runs"
  local built
  built="$(cat "$build/build.seconds")"
  if [ "$(cat "$build/build.code")" != "0" ]; then
    tail -n 50 "$build/build.log"
    echo "== $name pass: the build failed after $built s (whole output in $build/build.log)"
    return 1
  fi
  local started=$SECONDS

  rm -rf "$reports" "$runs"
  mkdir -p "$reports" "$runs"
  local supp="$build/suppressions"
  mkdir -p "$supp"
  suppressions_of ubsan >"$supp/ubsan.supp"
  suppressions_of lsan >"$supp/lsan.supp"
  suppressions_of tsan >"$supp/tsan.supp"
  (
    # The runtimes of a process share one log_path, set by whichever reads
    # its options last, so all name it; UndefinedBehaviorSanitizer itself
    # writes to standard error all the same.
    export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1"
    export LSAN_OPTIONS="log_path=$reports/asan:suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="log_path=$reports/asan:halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
    # Mesa's OpenGL driver is loaded with each display connection and
    # unloaded with it; the memory it keeps for its life is then reachable
    # from nowhere and, its code gone, LeakSanitizer cannot even name it.
    # Loaded from the start, it stays until the end, as in a single game run.
    local driver preload=""
    driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
    if [ "$sanitizer" = "address" ] && [ -e "$driver" ]; then
      preload="$driver"
      ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
    fi
    # The OpenGL driver's own copies of vertices and pixels, made on the
    # thread that calls it, took half of each frame in the range checks of
    # the interceptors; the races that matter are in our code, and the
    # driver's locks are still seen.
    export TSAN_OPTIONS="log_path=$reports/tsan:halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$supp/tsan.supp"
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
      bash "$root/scripts/sanitize.sh" --run-jobs "$build" "$runs" "$binary_timeout" "$preload" "$@"
  )
  local ran=$((SECONDS - started))

  local failed=0 job index=0
  for job in "$@"; do
    local path="${job%%|*}"
    index=$((index + 1))
    local binary="$index-${path##*/}"
    local code
    code="$(cat "$runs/$binary.code" 2>/dev/null || echo "none")"
    touch "$runs/$binary.log"
    local passed
    passed="$(grep -c '^\[       OK \]' "$runs/$binary.log" || true)"
    local seconds
    seconds="$(cat "$runs/$binary.seconds" 2>/dev/null || echo "?")"
    if [ "$code" = "0" ]; then
      echo "$binary: $passed cases passed in $seconds s"
    else
      failed=1
      echo "$binary: FAILED, exit code $code, $passed cases passed in $seconds s (whole output in $runs/$binary.log)"
      grep -E '^\[  FAILED  \] .* \([0-9]+ ms\)$|runtime error:|ERROR: [A-Za-z]+Sanitizer|WARNING: ThreadSanitizer' \
        "$runs/$binary.log" | head -n 40 || true
      tail -n 5 "$runs/$binary.log"
    fi
  done
  local report
  for report in "$reports"/*; do
    [ -e "$report" ] || continue
    failed=1
    echo "---- sanitizer report $report"
    head -n 80 "$report"
  done

  echo "== $name pass: build $built s, tests $ran s"
  if [ "$failed" -ne 0 ]; then
    echo "== $name pass: FAILED"
    return 1
  fi
  echo "== $name pass: passed"
}

passes=("$@")
[ ${#passes[@]} -gt 0 ] || passes=(address thread)
for p in "${passes[@]}"; do
  describe "$p" || {
    echo "usage: sanitize.sh [address|thread]..." >&2
    exit 2
  }
done

# The tests of a pass mostly wait on the game's real-time loading: the next
# pass builds meanwhile.
describe "${passes[0]}"
echo "== ${passes[0]} pass: building in $pass_build"
build_pass "$pass_build" "$pass_sanitizer" "${pass_jobs[@]}"
code=0
for ((i = 0; i < ${#passes[@]}; i++)); do
  builder=""
  if [ $((i + 1)) -lt ${#passes[@]} ]; then
    describe "${passes[i + 1]}"
    echo "== ${passes[i + 1]} pass: building in $pass_build"
    build_pass "$pass_build" "$pass_sanitizer" "${pass_jobs[@]}" &
    builder=$!
  fi
  describe "${passes[i]}"
  echo "== ${passes[i]} pass: running its tests"
  run_pass "${passes[i]}" "$pass_build" "$pass_sanitizer" "${pass_jobs[@]}" || code=1
  [ -z "$builder" ] || wait "$builder"
done
exit "$code"

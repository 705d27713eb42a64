#!/usr/bin/env bash
# Runs the speed benchmarks and prints one line per measure: what is
# measured, its goal, the value found and whether the goal is met.
#
# Each row names the benchmarks to run (a --benchmark_filter, run in one
# process so that what a benchmark compares is measured side by side) and
# one or more checks "field<=limit", where field is a user counter of the
# benchmark or its "cpu_time" (in the benchmark's own time unit). Where a
# filter matches several benchmarks, each must meet the goal, so the worst
# of their values counts; a benchmark run in repetitions counts by its median
# (the worst repetition of a noisy measure would decide the row by chance). A
# row whose benchmark or counter is missing, or one of whose benchmarks
# failed, is printed as not measured yet.
#
#   bash bench/ratios.sh            builds orrelind_bench if needed
#   BUILD_DIR=/elsewhere bash bench/ratios.sh
#   ORRELIND_BENCH=/path/to/orrelind_bench bash bench/ratios.sh
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bench="${ORRELIND_BENCH:-$build/bench/orrelind_bench}"

# measure | goal | benchmark filter | checks
rows=(
  "frame of N 64 x 64 sprites vs a bare GL loop|<= 1.15x|BM_SpriteFrameVersusBareGL/(100|500|2000)/|sprite_frame_vs_bare_gl<=1.15"
  "run-length frame decode vs a warm memcpy: the demo's vault|<= 4x|BM_RleDecodeVsMemcpy_DemoVault|decode_to_memcpy<=4"
  "run-length frame decode vs a warm memcpy: painted 8-bit art|<= 4x|BM_RleDecodeVsMemcpy_PaintedArt|decode_to_memcpy<=4"
  "click on a hidden object to saved (one fsync)|<= 5 ms CPU|BM_HiddenObjectClickToSaved|cpu_time<=5"
  "first draw of a 2,000-character text box|<= 20 ms CPU|BM_TextBoxFirstDraw|text_first_draw_ms<=20"
  "native -> Lua call with an object argument|<= 2 us, no Lua heap growth|BM_LuaCallWithObject|seconds_per_call<=0.000002 garbage_bytes_per_call<=0"
  "JPEG-2000 texture decode vs the same library in the same process|<= 1.05x CPU, 1 thread each|BM_Jpeg2000EngineVersusLibrary/side:(32|64|1024)/|jpeg2000_vs_library<=1.05"
  "draws per game update at Max FPS 50|<= 1.05|BM_DrawsPerUpdate|draws_per_update<=1.05"
  "unchanged 800 x 600 canvas vs one rewritten, per frame|0 texels, <= 0.9x CPU|BM_UnchangedCanvasVersusRewritten|still_texels_per_frame<=0 still_vs_rewritten<=0.9"
)

if [ -z "${DISPLAY:-}" ] && [ -z "${RATIOS_UNDER_XVFB:-}" ]; then
  # The drawing benchmarks need a window.
  exec env RATIOS_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi

if [ ! -x "$bench" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
  fi
  cmake --build "$build" -j3 --target orrelind_bench >/dev/null || exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The worst value of a field over the benchmarks of a JSON report (one
# field a line), each benchmark by its median where it ran in repetitions;
# "failed" when one of them failed, empty when none has the field.
worst() {
  awk -v field="\"$2\":" '
    function text(line) { sub(/^[^:]*: *"/, "", line); sub(/",?$/, "", line); return line }
    function number(word) { sub(/,$/, "", word); return word ~ /^[-+0-9.eE]+$/ ? word : "" }
    function keep(list, name, v) { if (v != "" && (!(name in list) || v + 0 > list[name] + 0)) list[name] = v }
    /"benchmarks": \[/ { inside = 1; next }
    !inside { next }
    $1 == "\"run_name\":" { run = text($0) }
    $1 == "\"run_type\":" { type = text($0) }
    $1 == "\"aggregate_name\":" { aggregate = text($0) }
    $1 == "\"error_occurred\":" && $2 ~ /^true/ { failed = 1 }
    $1 == field { value = number($2) }
    /^ *},?$/ {
      if (failed) broken = 1
      else if (type == "iteration") keep(runs, run, value)
      else if (aggregate == "median") keep(medians, run, value)
      run = type = aggregate = value = ""; failed = 0
    }
    END {
      if (broken) { printf "failed"; exit }
      for (name in medians) runs[name] = medians[name]
      for (name in runs) if (!seen || runs[name] + 0 > best) { best = runs[name] + 0; seen = 1 }
      if (seen) printf "%.4g", best
    }' "$1"
}

met_all=1
printf '%-62s | %-28s | %-44s | %s\n' "measure" "goal" "found" "met"
for row in "${rows[@]}"; do
  measure="${row%%|*}"; rest="${row#*|}"
  goal="${rest%%|*}"; rest="${rest#*|}"
  checks="${rest##*|}"; filter="${rest%|*}"
  out="$work/out.json"
  (cd "$work" && "$bench" --benchmark_filter="^($filter)" --benchmark_format=json >"$out" 2>"$work/err")
  found=""
  verdict="yes"
  for check in $checks; do
    field="${check%%<=*}"; limit="${check#*<=}"
    value="$(worst "$out" "$field")"
    if [ -z "$value" ] || [ "$value" = failed ]; then
      verdict="not measured yet"
      found="$found${found:+, }$field ${value:-absent}"
      continue
    fi
    found="$found${found:+, }$field $value"
    if ! awk -v v="$value" -v l="$limit" 'BEGIN { exit !(v <= l) }'; then
      [ "$verdict" = "yes" ] && verdict="no"
    fi
  done
  [ "$verdict" = "yes" ] || met_all=0
  printf '%-62s | %-28s | %-44s | %s\n' "$measure" "$goal" "$found" "$verdict"
done
[ "$met_all" = 1 ]

#!/usr/bin/env bash
# Soak run: the real program under random input (tools/windowplay: moves,
# clicks, right clicks, drags and keys anywhere in the window) for a given
# time, on a display of its own (Xvfb) and in a save folder of its own.
# Every --interval seconds it prints the game's resident memory, threads, open
# descriptors and log size; at the end the game is asked to close as a window
# manager would, and the growth over the run is printed.
#
# Usage: scripts/soak.sh [--seconds S] [--game demo|testgame] [--interval I] [--seed N] [--keep]
#   --seconds S   length of the random play (default 300)
#   --game        the demo (default) or the test game
#   --interval I  seconds between samples (default 10)
#   --seed N      seed of the random input (default: from the clock)
#   --keep        keep the run's folder (log, profiles)
# Exits 0 when the game ran the whole time and ended with exit code 0.
# Not part of the ordinary test run (scripts/test.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
self="$root/scripts/soak.sh"
# shellcheck source-path=SCRIPTDIR source=lib/gamerun.sh
. "$root/scripts/lib/gamerun.sh"

seconds=300
game=demo
interval=10
seed="$(date +%s)"
keep=0
if [ "${1:-}" != --on-display ]; then
  while [ $# -gt 0 ]; do
    case "$1" in
      --seconds) seconds="$2"; shift 2 ;;
      --game) game="$2"; shift 2 ;;
      --interval) interval="$2"; shift 2 ;;
      --seed) seed="$2"; shift 2 ;;
      --keep) keep=1; shift ;;
      *) usage "$self" ;;
    esac
  done
  require_numbers soak.sh "$seconds" "$interval" "$seed"
  [ "$interval" -ge 1 ] || { echo "soak.sh: --interval is at least 1" >&2; exit 2; }
  case "$game" in
    demo) data_target=demo_data ;;
    testgame) data_target=testgame_data ;;
    *) echo "soak.sh: --game is demo or testgame" >&2; exit 2 ;;
  esac

  bash "$root/scripts/packages.sh"
  BUILD_DIR="$build" BUILD_TARGET="orrelind $data_target windowplay" bash "$root/scripts/build.sh" >/dev/null
  build="$(cd "$build" && pwd)"
  # Random input must never reach a desktop someone is using: always a
  # display of its own. -noreset: see scripts/run.sh.
  BUILD_DIR="$build" exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    bash "$self" --on-display "$seconds" "$game" "$interval" "$seed" "$keep"
fi

# ------------------------------------------------ on the display of its own
seconds="$2"
game="$3"
interval="$4"
seed="$5"
keep="$6"
play="$build/tools/windowplay"
case "$game" in
  demo) folder="$build/demo" ;;
  *) folder="$build/tests/testgame/game" ;;
esac

work="$(mktemp -d "${TMPDIR:-/tmp}/soak.XXXXXX")"
player_folders "$work"
logfile="$work/tmp/Orrelind.log"
lock="$work/runtime/Velto_Prod._Orrelind-1.lock"
pid=""
player=""

cleanup() {
  local status=$?
  [ -z "$player" ] || kill "$player" 2>/dev/null || true
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  if [ "$keep" -eq 1 ] || [ "$status" -ne 0 ]; then
    echo "soak: the run's folder is $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# The demo asks a new player's name before its start menu: a named player
# starts at the menu, from where random clicks find the story sooner.
if [ "$game" = demo ]; then
  profiles="$work/data/Velto Productions/Orrelind/profiles"
  mkdir -p "$profiles"
  {
    echo '<Profiles activeProfileIndex="0">'
    echo '    <Profile name="Soak" initialized="1" hasSavedState="0" />'
    for _ in 1 2 3; do echo '    <Profile name="Empty slot" initialized="0" hasSavedState="0" />'; done
    echo '</Profiles>'
  } >"$profiles/profiles.xml"
fi

cd "$folder"
exec_game "$build/orrelind" "$work" &
pid=$!
window="$("$play" window "$lock" 30)" || { echo "soak: the game opened no window" >&2; exit 1; }

status_of() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status" 2>/dev/null; }
descriptors() { find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l || true; }
log_size() { stat -c %s "$logfile" 2>/dev/null || echo 0; }

echo "soak: $game for $seconds s under random input (seed $seed), a sample every $interval s"
printf '%8s %10s %10s %8s %12s %12s\n' seconds "rss-kB" "peak-kB" threads descriptors "log-bytes"
# sample <seconds>: prints one line and keeps its figures in rss, threads, fds
# and logged.
sample() {
  rss="$(status_of VmRSS)" threads="$(status_of Threads)" fds="$(descriptors)" logged="$(log_size)"
  printf '%8s %10s %10s %8s %12s %12s\n' "$1" "$rss" "$(status_of VmHWM)" "$threads" "$fds" "$logged"
}

"$play" random "$window" "$seconds" "$seed" >"$work/played" 2>&1 &
player=$!
start=$SECONDS
first=""
warm=""
next=0
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    code=0
    wait "$pid" || code=$?
    pid=""
    echo "soak: the game ended by itself after $((SECONDS - start)) s with exit code $code" >&2
    tail -n 30 "$logfile" >&2 || true
    exit 1
  fi
  if [ $((SECONDS - start)) -ge "$next" ]; then
    sample "$((SECONDS - start))"
    [ -n "$first" ] || first="$rss $threads $fds $logged"
    # What the game holds once a minute of play has loaded most of it.
    [ -n "$warm" ] || [ $((SECONDS - start)) -lt 60 ] || warm="$((SECONDS - start)) $rss"
    next=$((next + interval))
  fi
  sleep 1
done
wait "$player" || true
player=""
sample "$((SECONDS - start))"
read -r first_rss first_threads first_fds first_log <<<"$first"
played="$(cat "$work/played")"

"$play" close "$window" || true
code=0
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "soak: the game did not close within 20 s of the close request" >&2
  exit 1
fi
wait "$pid" || code=$?
pid=""

minutes="$(awk -v s="$seconds" 'BEGIN { printf "%.2f", s / 60 }')"
per_minute="$(awk -v b=$((logged - first_log)) -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0) ? b * 60 / s : 0 }')"
echo "played: $played"
echo "over $minutes min: rss $first_rss -> $rss kB ($((rss - first_rss)) kB), threads $first_threads -> $threads," \
  "descriptors $first_fds -> $fds, log $first_log -> $logged bytes ($per_minute bytes a minute)"
if [ -n "$warm" ]; then
  read -r warm_at warm_rss <<<"$warm"
  echo "from second $warm_at on: rss $warm_rss -> $rss kB ($((rss - warm_rss)) kB)"
fi
echo "scenes shown: $(grep -o 'Scene::startComing - scene <[A-Za-z]*>' "$logfile" | sed 's/.*<\(.*\)>/\1/' |
  sort | uniq -c | awk '{ printf "%s%s %s", (NR > 1 ? ", " : ""), $2, $1 }')"
echo "log lines: $(grep -c . "$logfile" || true), of which ERROR $(grep -c '^\[ERROR\]' "$logfile" || true)," \
  "WARNING $(grep -c '^\[WARNING\]' "$logfile" || true)"
echo "exit code after the close request: $code"
[ "$code" -eq 0 ]

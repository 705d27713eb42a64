#!/usr/bin/env bash
# Runs the demo game for a few seconds on the current X display (normally the
# one xvfb-run made for scripts/run.sh), saves a picture of its window as
# <build-dir>/screenshot.png and ends the game as the system would, with
# SIGTERM. Exits with the game's exit code; non-zero on any failure.
# Usage: run-headless.sh <build-dir> (the game runs on <build-dir>/demo)
set -euo pipefail
if [ $# -ne 1 ] || [ ! -x "$1/orrelind" ] || [ ! -x "$1/tools/windowshot" ] || [ ! -d "$1/demo/data" ]; then
  echo "usage: run-headless.sh <build-dir holding orrelind, tools/windowshot and demo/data>" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  echo "run-headless.sh needs an X display; scripts/run.sh starts one with Xvfb" >&2
  exit 2
fi

screenshot="$build/screenshot.png"
log="${TEMP:-${TMP:-${TMPDIR:-/tmp}}}/Orrelind.log"
# A runtime folder of its own: a game running elsewhere for this user holds
# the single-instance lock in the usual one.
runtime="$(mktemp -d)"
lock="$runtime/Velto_Prod._Orrelind-1.lock"
game=""

cleanup() {
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    kill -KILL "$game" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

# fail <exit-code> <message>: explains, shows how the game's log ends, exits.
fail() {
  local code="$1"
  shift
  echo "run-headless.sh: $*" >&2
  if [ -f "$log" ]; then
    echo "--- last lines of $log ---" >&2
    tail -n 30 "$log" >&2
  fi
  [ "$code" -ne 0 ] || code=1
  exit "$code"
}

# Collects the exit code of the game once it has ended.
finish() {
  local code=0
  wait "$game" || code=$?
  game=""
  return "$code"
}

cd "$build/demo"
# Nobody listens to a display nobody looks at; the dummy driver also spares
# the terminal the sound system's complaints on machines without a sound card.
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="$runtime" "$build/orrelind" &
game=$!

window=""
for _ in $(seq 200); do
  if ! kill -0 "$game" 2>/dev/null; then
    code=0
    finish || code=$?
    fail "$code" "the game ended with exit code $code before it opened its window"
  fi
  id="$(cat "$lock" 2>/dev/null || true)"
  if [[ "$id" =~ ^[1-9][0-9]*$ ]]; then
    window="$id"
    break
  fi
  sleep 0.1
done
[ -n "$window" ] || fail 1 "the game opened no window within 20 s"

sleep 4
if ! kill -0 "$game" 2>/dev/null; then
  code=0
  finish || code=$?
  fail "$code" "the game ended on its own with exit code $code"
fi
if ! "$build/tools/windowshot" "$window" "$screenshot"; then
  kill -TERM "$game" 2>/dev/null || true
  fail 1 "could not save a picture of the game's window"
fi
echo "Screenshot: $screenshot"

kill -TERM "$game"
for _ in $(seq 200); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  fail 1 "the game did not end within 20 s of SIGTERM"
fi
code=0
finish || code=$?
if [ "$code" -ne 0 ]; then
  fail "$code" "the game ended with exit code $code"
fi
exit 0

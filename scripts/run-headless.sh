#!/usr/bin/env bash
# Runs the demo game on the current X display (normally the one xvfb-run made
# for scripts/run.sh) for a player of its own: a profile made beforehand in a
# data folder of the run's own, so the player's real profiles stay as they
# are. It takes "Play" in the start menu, waits until the lake at dusk is on
# screen, saves a picture of the window as <build-dir>/screenshot.png and ends
# the game as the system would, with SIGTERM. Exits with the game's exit code;
# non-zero on any failure.
# Usage: run-headless.sh <build-dir> (the game runs on <build-dir>/demo)
set -euo pipefail
if [ $# -ne 1 ] || [ ! -x "$1/orrelind" ] || [ ! -x "$1/tools/windowshot" ] || [ ! -x "$1/tools/windowplay" ] ||
  [ ! -d "$1/demo/data" ]; then
  echo "usage: run-headless.sh <build-dir holding orrelind, tools/windowshot, tools/windowplay and demo/data>" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  echo "run-headless.sh needs an X display; scripts/run.sh starts one with Xvfb" >&2
  exit 2
fi

screenshot="$build/screenshot.png"
play="$build/tools/windowplay"
# Runtime, data and temporary folders of its own: a game running elsewhere
# for this user holds the single-instance lock in the usual runtime folder,
# and the player's own profiles and log are not touched.
runtime="$(mktemp -d)"
lock="$runtime/Velto_Prod._Orrelind-1.lock"
log="$runtime/Orrelind.log"
profiles="$runtime/data/Velto Productions/Orrelind/profiles"
game=""

# The middle of the start menu's "Play" button.
play_x=400
play_y=280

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

# A player who has made a profile and not yet played: the start menu offers
# "Play", which begins the story at the lake.
mkdir -p "$profiles"
cat >"$profiles/profiles.xml" <<'XML'
<Profiles activeProfileIndex="0">
    <Profile name="Player" initialized="1" hasSavedState="1" />
    <Profile name="Empty slot" initialized="0" hasSavedState="0" />
    <Profile name="Empty slot" initialized="0" hasSavedState="0" />
    <Profile name="Empty slot" initialized="0" hasSavedState="0" />
</Profiles>
XML
printf '<SavedState>\n</SavedState>\n' >"$profiles/profile0.xml"

cd "$build/demo"
# Nobody listens to a display nobody looks at; the dummy driver also spares
# the terminal the sound system's complaints on machines without a sound card.
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME="$runtime/data" \
  TMPDIR="$runtime" "$build/orrelind" &
game=$!

# logged <text>: whether the game's log holds text.
logged() {
  grep -qF -- "$1" "$log" 2>/dev/null
}

# alive <what it waited for>: fails when the game has ended.
alive() {
  if ! kill -0 "$game" 2>/dev/null; then
    local code=0
    finish || code=$?
    fail "$code" "the game ended with exit code $code before $1"
  fi
}

window=""
for _ in $(seq 200); do
  alive "it opened its window"
  id="$(cat "$lock" 2>/dev/null || true)"
  if [[ "$id" =~ ^[1-9][0-9]*$ ]]; then
    window="$id"
    break
  fi
  sleep 0.1
done
[ -n "$window" ] || fail 1 "the game opened no window within 20 s"

# The start menu comes after the splash; "Play" is taken once the menu is on
# screen, so it is clicked until the story says where it goes on.
waited=0
until logged "story: Evening resumes with"; do
  alive "the story began"
  [ "$waited" -lt 600 ] || fail 1 "the start menu's \"Play\" did not begin the story within 60 s"
  if logged "scene StartMenu made" && [ $((waited % 10)) -eq 0 ]; then
    "$play" click "$window" "$play_x" "$play_y" >/dev/null || true
  fi
  sleep 0.1
  waited=$((waited + 1))
done

# The pointer goes to the window's corner, off the signs, while the lake fades
# in; the game draws it there in the frames before the picture.
"$play" move "$window" 0 0 >/dev/null || true
# The scene manager logs a scene's coming once its fade-in has ended.
waited=0
until logged "Scene::startComing - scene <Lake>"; do
  alive "the lake came on screen"
  [ "$waited" -lt 300 ] || fail 1 "the lake did not come on screen within 30 s of \"Play\""
  sleep 0.1
  waited=$((waited + 1))
done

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

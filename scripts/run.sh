#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it on the demo data the
# build assembles in <build-dir>/demo.
# With an X display the game runs in its window until the player quits, and
# this script exits with the game's exit code. Without one the game runs under
# Xvfb for a player of its own until the lake at dusk is on screen, and a
# picture of its window is saved as build/screenshot.png (see run-headless.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/packages.sh"
BUILD_DIR="$build" BUILD_TARGET="orrelind windowshot windowplay demo_data" bash "$root/scripts/build.sh"
build="$(cd "$build" && pwd)"

if [ -z "${DISPLAY:-}" ]; then
  # -noreset: the game is the server's only client; without it the server
  # resets when the game's first X connection closes, and the game's next
  # connection, racing that reset, is refused ("Couldn't open X11 display").
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$root/scripts/run-headless.sh" "$build"
fi

# The game reads its data relative to the working directory.
cd "$build/demo"
exec "$build/orrelind"

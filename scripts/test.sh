#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test with CTest.
# Window and OpenGL tests need an X display: without one the tests run under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/packages.sh"
bash "$root/scripts/build.sh"

cd "$build"
if [ -n "${DISPLAY:-}" ]; then
  exec ctest --output-on-failure -j"$(nproc)"
else
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -j"$(nproc)"
fi

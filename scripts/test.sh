#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test with CTest.
# The tests run under Xvfb: window and OpenGL tests need an X display, and
# the tests that fake input must not reach a desktop someone is using.
# CTest's summary line ("...% tests passed, ...") is the last line printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/packages.sh"
bash "$root/scripts/build.sh"

cd "$build"
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
code=0
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ctest --output-on-failure -j"$(nproc)" 2>&1 | tee "$output" || code=$?
summary="$(grep -E '^[0-9]+% tests passed' "$output" | tail -n 1 || true)"
if [ -z "$summary" ]; then
  echo "ctest printed no summary line" >&2
  [ "$code" -ne 0 ] || code=1
else
  echo "$summary"
fi
exit "$code"

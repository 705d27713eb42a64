#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test with CTest,
# then the sanitizer passes (scripts/sanitize.sh: the unit and in-process tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, the loader's tests
# under ThreadSanitizer). The tests run under Xvfb: window and OpenGL tests
# need an X display, and the tests that fake input must not reach a desktop
# someone is using. Any failure, and any sanitizer report, makes the exit
# code non-zero. CTest's summary line ("...% tests passed, ...") is the last
# line printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/packages.sh"
started=$SECONDS
bash "$root/scripts/build.sh"
echo "== build: $((SECONDS - started)) s"

cd "$build"
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
code=0
started=$SECONDS
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ctest --output-on-failure -j"$(nproc)" 2>&1 | tee "$output" || code=$?
echo "== ctest: $((SECONDS - started)) s"
summary="$(grep -E '^[0-9]+% tests passed' "$output" | tail -n 1 || true)"

bash "$root/scripts/sanitize.sh" address thread || code=1

if [ -z "$summary" ]; then
  echo "ctest printed no summary line" >&2
  [ "$code" -ne 0 ] || code=1
else
  echo "$summary"
fi
exit "$code"

#!/usr/bin/env bash
# Runs a command with the machine loaded: N processes that keep a processor
# busy each, started before the command and stopped when it ends. The test
# command is expected to pass like this, as on a CI machine that builds
# other projects at the same time.
#
#   bash scripts/busy.sh N COMMAND [ARGUMENT ...]
#
# Exits with the command's exit code.
set -uo pipefail
if [ $# -lt 2 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: busy.sh N COMMAND [ARGUMENT ...]" >&2
  exit 2
fi
count="$1"
shift

spinners=()
stop() {
  [ ${#spinners[@]} -eq 0 ] || kill "${spinners[@]}" 2>/dev/null
  wait "${spinners[@]}" 2>/dev/null
}
trap stop EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < count; i++)); do
  bash -c 'while :; do :; done' &
  spinners+=($!)
done

"$@"

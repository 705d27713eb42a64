# shellcheck shell=bash
# Sourced by the scripts that run the real program as a player would
# (scripts/soak.sh, scripts/killtest.sh): their options and the game's
# folders of its own.

# usage <script>: prints the script's header comment, which is its usage, and
# exits 2.
usage() {
  sed -n '2,/^set -euo/p' "$1" | sed '$d' | sed 's/^# \{0,1\}//' >&2
  exit 2
}

# require_numbers <script-name> <value>...: exits 2 unless every value is a
# whole number.
require_numbers() {
  local name="$1" number
  shift
  for number in "$@"; do
    [[ "$number" =~ ^[0-9]+$ ]] || { echo "$name: '$number' is not a number" >&2; exit 2; }
  done
}

# player_folders <folder>: the home, save, runtime and temporary folders of a
# game run of its own. The game's log is <folder>/tmp/Orrelind.log, its
# single-instance lock <folder>/runtime/Velto_Prod._Orrelind-1.lock.
player_folders() {
  mkdir -p "$1/home" "$1/data" "$1/runtime" "$1/tmp"
  chmod 700 "$1/runtime"
}

# exec_game <orrelind> <folder> [NAME=value...]: becomes the game, run from the
# working folder with the folders of <folder>, no sound and its output
# dropped. Run it in the background (exec_game ... &): $! is then the game's
# own process.
exec_game() {
  local program="$1" folder="$2"
  shift 2
  exec env HOME="$folder/home" XDG_DATA_HOME="$folder/data" XDG_CONFIG_HOME="$folder/home/.config" \
    XDG_CACHE_HOME="$folder/home/.cache" XDG_RUNTIME_DIR="$folder/runtime" TMPDIR="$folder/tmp" \
    SDL_AUDIODRIVER=dummy "$@" "$program" >/dev/null 2>&1
}

#!/usr/bin/env bash
# Kill trials: plays the test game's hidden-object scene (the attic) and its
# pipe puzzle in the real program, ends the game with SIGKILL, and checks what
# a player would find on the next start.
#
# Each trial starts the game on the profile the last one left, checks that it
# resumes what the profile holds (the scene the story names; the attic's
# objects where their saved states put them, on the screen; the first save
# after a click on the lamp keeps every other object as it was), plays for a
# while and kills the game, in turn:
#   - at a random moment of its start-up,
#   - at a random moment of play,
#   - just before a save's rename, just after it, or in the middle of writing
#     a save (tools/savekill, preloaded; the N-th such moment after the
#     resume check, N from 1 to 4).
# After every kill each profile file must parse, no progress that was on disk
# may have gone back (a found object, the key, the open chest), and the game
# must not set a profile file aside (".damaged", ".old") on the next start.
# Every --chain trials a new player begins on an empty save folder.
#
# Usage: scripts/killtest.sh [--trials N] [--jobs J] [--chain K] [--seed S] [--keep]
#   --trials N  number of kills (default 300)
#   --jobs J    trials side by side, each on its own Xvfb display (default 1;
#               keep it at 2 or less on a shared machine)
#   --chain K   trials per player (default 20)
#   --seed S    seed of the random choices (default: from the clock)
#   --keep      keep the trials' folders (logs, profiles) also when all passed
# Exits 0 when every check passed; the figures are printed at the end.
# Not part of the ordinary test run (scripts/test.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
self="$root/scripts/killtest.sh"
# shellcheck source-path=SCRIPTDIR source=lib/gamerun.sh
. "$root/scripts/lib/gamerun.sh"

# ---------------------------------------------------------------- one worker
# worker <folder> <first-trial> <trials> <chain> <seed> <results-file>
# Runs on its own X display (started by the main part below).
worker() {
  local folder="$1" first="$2" count="$3" chain="$4" seed="$5" results="$6"
  local game="$folder/game" play="$build/tools/windowplay"
  RANDOM="$seed"
  trap 'echo "killtest.sh: a trial stopped at line $LINENO" >&2' ERR
  local player="" pid="" window="" killer=""
  local profiles="" logfile="" lock="" armed=""

  # The trials' copy of the test game: its data and scripts with the trials'
  # story and the pipes' report laid over them (scripts/killtest/).
  cp -r "$build/tests/testgame/game" "$game"
  cp -r "$root/scripts/killtest/." "$game/"

  new_player() {
    player="$folder/player-$1"
    player_folders "$player"
    mkdir -p "$player/logs"
    profiles="$player/data/Velto Productions/Orrelind/profiles"
    logfile="$player/tmp/Orrelind.log"
    lock="$player/runtime/Velto_Prod._Orrelind-1.lock"
    armed="$player/armed"
  }

  # The saved state as one line: the trials' story action and the attic's
  # objects (index of their current state; empty when not saved) and item.
  snapshot() {
    local file="$profiles/profile0.xml" attic='//State[@name="Attic"]/HiddenObjectScene'
    if ! xmllint --noout "$file" 2>/dev/null; then
      echo "unreadable"
      return
    fi
    xmllint --xpath "concat(string(//State[@name=\"Stories\"]/Trials/@action), ' ',
      string($attic/HiddenObject[@name=\"lamp\"]/@currentStateIndex), ' ',
      string($attic/HiddenObject[@name=\"rug\"]/@currentStateIndex), ' ',
      string($attic/HiddenObject[@name=\"key\"]/@currentStateIndex), ' ',
      string($attic/HiddenObject[@name=\"chest\"]/@currentStateIndex), ' ',
      string($attic/HiddenObject[@name=\"vase\"]/@currentStateIndex), ' ',
      string($attic/Inventory/Object[1]/@name))" "$file" 2>/dev/null | tr -s ' ' '_'
  }
  # field <snapshot> <index>: 0 action, 1 lamp, 2 rug, 3 key, 4 chest, 5 vase, 6 item
  field() {
    local -a parts
    IFS='_' read -r -a parts <<<"$1_"
    echo "${parts[$2]:-}"
  }

  # Counts the profile files that exist but do not parse or lack their root.
  unreadable_files() {
    local bad=0 file name want
    for name in profiles.xml profile0.xml profile1.xml profile2.xml profile3.xml; do
      file="$profiles/$name"
      [ -e "$file" ] || continue
      want="SavedState"
      [ "$name" = profiles.xml ] && want="Profiles"
      if ! xmllint --noout "$file" 2>/dev/null ||
        [ "$(xmllint --xpath "name(/*)" "$file" 2>/dev/null)" != "$want" ]; then
        echo "  unreadable $name:" >&2
        head -c 400 "$file" >&2 || true
        echo >&2
        bad=$((bad + 1))
      fi
    done
    echo "$bad"
  }

  set_aside_files() {
    find "$profiles" -maxdepth 1 \( -name '*.damaged*' -o -name '*.old*' \) 2>/dev/null | wc -l || true
  }

  stale_temporaries() {
    find "$profiles" -maxdepth 1 -name '.*.xml.??????' 2>/dev/null | wc -l || true
  }

  # The scene named by the last "startComing" line of the log.
  current_scene() {
    grep -o 'Scene::startComing - scene <[A-Za-z]*>' "$logfile" 2>/dev/null | tail -n 1 |
      sed 's/.*<\(.*\)>/\1/' || true
  }

  wait_for_scene() {
    local want="$1" i
    for i in $(seq 200); do
      case "$(current_scene)" in
        "" | EmptyScene | LoadingScreen) ;;
        *) break ;;
      esac
      kill -0 "$pid" 2>/dev/null || return 1
      sleep 0.05
    done
    [ "$(current_scene)" = "$want" ]
  }

  pixel() { "$play" pixel "$window" "$1" "$2" 2>/dev/null || echo "none"; }
  # yellow <x> <y>: the attic's marker is shown there (not its blue backdrop).
  is_marker() { [ "$(pixel "$1" "$2")" = F0DC14 ]; }
  is_backdrop() { [ "$(pixel "$1" "$2")" = 2850C8 ]; }

  # The attic as the player sees it against what the profile holds.
  attic_shows() {
    local saved="$1" rug key vase
    rug="$(field "$saved" 2)"
    key="$(field "$saved" 3)"
    vase="$(field "$saved" 5)"
    "$play" move "$window" 780 580 || return 1
    sleep 0.4
    case "${rug:-0}" in
      0) is_marker 200 100 && is_backdrop 200 130 ;;
      *) is_backdrop 200 100 && is_marker 200 130 ;;
    esac || { echo "rug ${rug:-0} not shown as saved"; return 1; }
    case "${vase:-0}" in
      0) is_marker 500 100 && is_backdrop 500 130 ;;
      *) is_backdrop 500 100 && is_marker 500 130 ;;
    esac || { echo "vase ${vase:-0} not shown as saved"; return 1; }
    case "${key:-0}" in
      0) is_marker 300 100 && is_backdrop 620 530 ;;
      1) is_backdrop 300 100 && is_marker 620 530 ;;
      *) is_backdrop 300 100 && is_backdrop 620 530 ;;
    esac || { echo "key ${key:-0} not shown as saved"; return 1; }
    return 0
  }

  # A click on the lamp switches it; the save that follows must hold every
  # other object as the profile did before the start.
  attic_saves() {
    local saved="$1" now i index
    "$play" click "$window" 100 100 || return 1
    for i in $(seq 100); do
      now="$(snapshot)"
      [ -n "$(field "$now" 1)" ] && [ "$(field "$now" 1)" != "$(field "$saved" 1)" ] && break
      sleep 0.05
    done
    if [ "$(field "$now" 1)" = "$(field "$saved" 1)" ] || [ -z "$(field "$now" 1)" ]; then
      echo "the lamp's switch was not saved"
      return 1
    fi
    for index in 2 3 4 5 6; do
      local was is
      was="$(field "$saved" "$index")"
      is="$(field "$now" "$index")"
      [ "$index" -lt 6 ] && was="${was:-0}"
      if [ "$was" != "$is" ]; then
        echo "saved after the restart: field $index is '$is', the profile held '$was'"
        return 1
      fi
    done
    return 0
  }

  # Progress that was on disk must not go back: the rug, the key, the chest
  # and the vase only move on.
  went_back() {
    local before="$1" after="$2" index
    for index in 2 3 4 5; do
      local was is
      was="$(field "$before" "$index")"
      is="$(field "$after" "$index")"
      [ -z "$was" ] && continue
      if [ -z "$is" ] || [ "$is" -lt "$was" ]; then
        echo "field $index went back from $was to '$is'"
        return 0
      fi
    done
    if [ -n "$(field "$before" 0)" ] && [ -z "$(field "$after" 0)" ]; then
      echo "the story's action is gone"
      return 0
    fi
    return 1
  }

  # One random move of the player in the scene on screen.
  play_once() {
    local scene x y button=1
    scene="$(current_scene)"
    if [ "$scene" = Pipes ]; then
      x=$((RANDOM % 2 ? 300 : 360))
      y=300
      button=$((RANDOM % 2 ? 1 : 3))
    else
      case $((RANDOM % 12)) in
        0 | 1 | 2) x=100 y=100 ;;     # the lamp
        3) x=200 y=100 ;;             # the rug
        4) x=300 y=100 ;;             # the key
        5 | 6) x=630 y=540 ;;         # the key in its slot
        7 | 8) x=400 y=100 ;;         # the chest
        9) x=500 y=100 ;;             # the vase
        10) x=500 y=130 ;;            # the tipped vase
        *) x=630 y=540 button=3 ;;    # the right button puts the key back
      esac
    fi
    "$play" click "$window" "$x" "$y" "$button" 2>/dev/null || return 1
    sleep "0.$((RANDOM % 4 + 1))"
  }

  local trial last=$((first + count - 1))
  for trial in $(seq "$first" "$last"); do
    if [ $(((trial - first) % chain)) -eq 0 ]; then
      new_player "$trial"
    fi
    local kinds=(start play rename renamed write)
    local kind="${kinds[$((RANDOM % 5))]}" saved before note="" checked=0
    local crash=0 lost=0 shown=0 unreadable=0 setaside=0 stale=0 moment="$kind"
    rm -f "$armed" "$lock"
    local setaside_before
    setaside_before="$(set_aside_files)"
    before="$(snapshot 2>/dev/null || true)"
    [ -e "$profiles/profile0.xml" ] || before="_____"
    saved="$before"

    # A save's moment is counted from the start (half of the time: the saves
    # of the start-up and the first visit) or from the end of the checks.
    local -a preload=()
    local from=-
    case "$kind" in
      rename | renamed | write)
        local chosen=$((RANDOM % 4 + 1))
        from=play
        if [ $((RANDOM % 2)) -eq 0 ]; then
          from=start
          chosen=$((RANDOM % 8 + 1))
          touch "$armed"
        fi
        preload=(LD_PRELOAD="$build/tools/libsavekill.so" SAVEKILL_AT="$kind"
          SAVEKILL_COUNT="$chosen" SAVEKILL_ARMED="$armed")
        ;;
    esac
    # The game runs under a shell of its own that records how it ended, so
    # that this one has no killed job to report.
    # A log left from the last trial must not be taken for this one's.
    rm -f "$player/pid" "$player/exit" "$logfile"
    (
      cd "$game"
      exec_game "$build/orrelind" "$player" "${preload[@]}" &
      echo "$!" >"$player/pid"
      code=0
      wait "$!" 2>/dev/null || code=$?
      echo "$code" >"$player/exit"
    ) &
    local runner=$!
    until [ -s "$player/pid" ]; do sleep 0.01; done
    pid="$(cat "$player/pid")"

    if [ "$kind" = start ]; then
      local delay=$((RANDOM % 1200))
      sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
      kill -KILL "$pid" 2>/dev/null || true
    else
      local want=Attic
      [ "$(field "$saved" 0)" = showPipes ] && want=Pipes
      window="$("$play" window "$lock" 20 2>/dev/null || true)"
      if [ -z "$window" ] || ! wait_for_scene "$want"; then
        note="no window or not the scene $want the profile names (got '$(current_scene)')"
        lost=1
      else
        sleep 0.5
        if [ "$(stale_temporaries)" -ne 0 ]; then
          stale=1
          note="temporary files of cut saves left after the start"
        fi
        local problem
        if [ "$want" = Attic ]; then
          if ! problem="$(attic_shows "$saved")"; then
            shown=1
            note="${note:+$note; }$problem"
          fi
          if ! problem="$(attic_saves "$saved")"; then
            lost=1
            note="${note:+$note; }$problem"
          fi
        elif is_backdrop 700 300; then
          note="the attic's backdrop where the pipes should be"
          shown=1
        fi
        [ $((lost + shown)) -eq 0 ] && checked=1
      fi
      if ! kill -0 "$pid" 2>/dev/null; then
        # Killed during the checks, by the library: nothing was checked.
        lost=0 shown=0 stale=0 checked=0 note=""
      elif [ "$lost" -eq 0 ]; then
        # Play; the kill comes from the preloaded library or at a random moment.
        local deadline=$((RANDOM % 4000))
        [ "$kind" = play ] || deadline=8000
        touch "$armed"
        (
          sleep "$((deadline / 1000)).$(printf '%03d' $((deadline % 1000)))"
          kill -KILL "$pid" 2>/dev/null || true
        ) &
        killer=$!
        while kill -0 "$pid" 2>/dev/null; do
          play_once || true
        done
        kill "$killer" 2>/dev/null || true
        wait "$killer" 2>/dev/null || true
      fi
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$runner" || true
    local code
    code="$(cat "$player/exit")"
    pid=""
    if [ "$code" -ne 137 ]; then
      crash=1
      note="${note:+$note; }the game ended with exit code $code, not by the kill"
    fi
    if [ "$from" != - ]; then
      if grep -q '^savekill: killed before renaming' "$logfile" 2>/dev/null; then
        moment=rename
      elif grep -q '^savekill: killed after renaming' "$logfile" 2>/dev/null; then
        moment=renamed
      elif grep -q '^savekill: killed in the middle of writing' "$logfile" 2>/dev/null; then
        moment=write
      else
        moment=play
      fi
    fi

    unreadable="$(unreadable_files)"
    setaside=$(($(set_aside_files) - setaside_before))
    local after
    after="$(snapshot)"
    if [ "$after" != unreadable ] && [ "$before" != unreadable ]; then
      local back
      if back="$(went_back "$before" "$after")"; then
        lost=1
        note="${note:+$note; }$back"
      fi
    fi
    if [ "$setaside" -ne 0 ]; then
      lost=1
      note="${note:+$note; }profile files set aside: $(find "$profiles" -maxdepth 1 \( -name '*.damaged*' -o -name '*.old*' \) -printf '%f ')"
    fi
    cp "$logfile" "$player/logs/trial-$trial.log" 2>/dev/null || true
    echo "trial $trial kill=$moment from=$from checked=$checked unreadable=$unreadable lost=$lost setaside=$setaside shown=$shown stale=$stale crash=$crash before=$before after=$after player=$player note=${note// /_}" >>"$results"
    if [ $((unreadable + lost + shown + crash + stale)) -ne 0 ]; then
      echo "trial $trial ($moment): ${note:-unreadable profile}; see $player" >&2
    fi
  done
}

if [ "${1:-}" = --worker ]; then
  shift
  worker "$@"
  exit 0
fi

# ---------------------------------------------------------------- main part
trials=300
jobs=1
chain=20
seed="$(date +%s)"
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --trials) trials="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --chain) chain="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) usage "$self" ;;
  esac
done
require_numbers killtest.sh "$trials" "$jobs" "$chain" "$seed"
[ "$jobs" -ge 1 ] && [ "$chain" -ge 1 ] || { echo "killtest.sh: --jobs and --chain are at least 1" >&2; exit 2; }

bash "$root/scripts/packages.sh"
# xmllint reads the profiles.
if ! command -v xmllint >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libxml2-utils >/dev/null
fi
BUILD_DIR="$build" BUILD_TARGET="orrelind testgame_data windowplay savekill" bash "$root/scripts/build.sh" >/dev/null
build="$(cd "$build" && pwd)"

work="$(mktemp -d "${TMPDIR:-/tmp}/killtest.XXXXXX")"
results="$work/results"
: >"$results"
echo "killtest: $trials kills, $jobs side by side, a new player every $chain, seed $seed; trials in $work"

pids=()
per=$(((trials + jobs - 1) / jobs))
for job in $(seq 0 $((jobs - 1))); do
  first=$((job * per + 1))
  count=$((trials - job * per))
  [ "$count" -gt "$per" ] && count="$per"
  [ "$count" -gt 0 ] || continue
  mkdir -p "$work/job-$job"
  # -noreset: the game is the server's only client; see scripts/run.sh.
  BUILD_DIR="$build" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    bash "$self" --worker "$work/job-$job" "$first" "$count" "$chain" "$((seed + job))" "$results" &
  pids+=($!)
  # xvfb-run picks a free display by looking; two at once may pick the same.
  sleep 3
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=$?
done

total="$(wc -l <"$results")"
count_of() { grep -c " $1 " "$results" || true; }
sum_of() { awk -v key="$1" '{ for (i = 1; i <= NF; ++i) if (index($i, key "=") == 1) s += substr($i, length(key) + 2) } END { print s + 0 }' "$results"; }
unreadable="$(sum_of unreadable)"
lost="$(sum_of lost)"
crashes="$(sum_of crash)"
stale="$(sum_of stale)"
shown="$(sum_of shown)"
echo "kills: $total = $(count_of kill=start) during start-up, $(count_of kill=play) at random moments of play," \
  "$(count_of kill=rename) just before a save's rename, $(count_of kill=renamed) just after it," \
  "$(count_of kill=write) in the middle of writing a save" \
  "($(grep -v ' kill=start \| kill=play ' "$results" | grep -c ' from=start ' || true) of the last three counted from the start-up)"
echo "restarts checked against the profile (scene, picture, first save): $(sum_of checked)"
echo "unreadable profiles: $unreadable"
echo "lost progress: $lost (of which profile files set aside: $(awk '$8 != "setaside=0"' "$results" | wc -l))"
echo "restarts that showed the scene other than the profile holds it: $shown"
echo "temporary files of cut saves left after a restart: $stale"
echo "the game ended other than by the kill: $crashes"
if [ "$total" -ne "$trials" ] || [ $((unreadable + lost + shown + crashes + stale)) -ne 0 ] || [ "$status" -ne 0 ]; then
  echo "killtest: FAILED; trials kept in $work" >&2
  exit 1
fi
if [ "$keep" -eq 1 ]; then
  echo "killtest: passed; trials kept in $work"
else
  rm -rf "$work"
  echo "killtest: passed"
fi

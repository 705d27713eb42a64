#!/usr/bin/env bash
# Where a clean build's time goes. Builds everything from scratch in a
# folder of its own, without ccache, with every compile and link run
# through a launcher that records its CPU time (user + system, which a busy
# machine disturbs far less than wall time), then prints the total CPU and
# wall time of the build, the CPU time per target and the heaviest
# translation units and links.
#
#   bash bench/buildtime.sh [build-folder] [jobs]     (build-time/, 8 jobs)
#   TOP=40 bash bench/buildtime.sh                    more units listed
#   bash bench/buildtime.sh --report [build-folder]   an earlier run's figures
#
# The folder is emptied first. Its file cpu.txt keeps one line per compile
# or link: kind, user and system CPU seconds, wall seconds, output file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
report_only=0
if [ "${1:-}" = --report ]; then
  report_only=1
  shift
fi
build="$(realpath -m "${1:-$root/build-time}")"
jobs="${2:-8}"
top="${TOP:-25}"
record="$build/cpu.txt"

report() {
  read -r user system wall jobs <"$build/total.txt"
  awk -v u="$user" -v s="$system" -v w="$wall" -v j="$jobs" '
    { cpu[$1] += $2 + $3; count[$1]++ }
    END {
      printf "clean build, -j%s: %.0f s CPU (%.0f user + %.0f system), %.0f s wall\n", j, u + s, u, s, w
      printf "  compiles: %d, %.0f s CPU; links: %d, %.0f s CPU; the rest (make, archives, the tools making data): %.0f s\n",
        count["compile"], cpu["compile"], count["link"], cpu["link"], u + s - cpu["compile"] - cpu["link"]
    }' "$record"

  echo
  echo "CPU seconds per target (compiles + link):"
  awk '{
      target = $5
      if (match(target, /CMakeFiles\/[^\/]+\.dir/)) target = substr(target, RSTART + 11, RLENGTH - 15)
      else sub(/.*\//, "", target)
      cpu[target] += $2 + $3; n[target] += ($1 == "compile")
    }
    END { for (t in cpu) printf "%8.1f  %-28s %d units\n", cpu[t], t, n[t] }' "$record" | sort -rn

  echo
  echo "heaviest $top units and links (CPU s, wall s):"
  awk '{ printf "%.2f %s %s %s\n", $2 + $3, $4, $1, $5 }' "$record" | sort -rn | head -n "$top" |
    awk '{ sub(/.*CMakeFiles\//, "", $4); printf "%8.2f %8.2f  %-7s %s\n", $1, $2, $3, $4 }'
}

if [ "$report_only" = 1 ]; then
  report
  exit 0
fi

rm -rf "$build"
mkdir -p "$build"
launcher="$build/record-cpu.sh"
cat >"$launcher" <<EOF
#!/usr/bin/env bash
# launcher COMMAND...: runs the compile or link and appends its CPU time.
out=unknown
kind=compile
previous=
for arg in "\$@"; do
  [ "\$previous" = -o ] && out="\$arg"
  previous="\$arg"
done
case "\$out" in *.o | *.gch) ;; *) kind=link ;; esac
times="\$(mktemp)"
code=0
/usr/bin/time -f '%U %S %e' -o "\$times" "\$@" || code=\$?
read -r user system wall <"\$times" || true
rm -f "\$times"
echo "\$kind \$user \$system \$wall \$out" >>"$record"
exit \$code
EOF
chmod +x "$launcher"

export CCACHE_DISABLE=1
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_C_LINKER_LAUNCHER="$launcher" -DCMAKE_CXX_LINKER_LAUNCHER="$launcher" >/dev/null
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/time -f "%U %S %e $jobs" -o "$build/total.txt" cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 ||
  { tail -n 30 "$build/build.log"; exit 1; }
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"

report

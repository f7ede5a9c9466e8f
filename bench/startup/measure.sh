#!/bin/sh
# Starts the real window and a bare Qt window N times each (offscreen, until
# the first paint) and prints the median wall time, the median peak memory and
# the ratios.   usage: bench/startup/measure.sh BUILD_DIR [N]
set -eu
build=$1
runs=${2:-20}
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

measure() {
  exe=$1
  : > /tmp/korvelix-startup.$$
  i=0
  while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f '%e %M' -a -o /tmp/korvelix-startup.$$ "$exe" >/dev/null 2>&1
    i=$((i + 1))
  done
  seconds=$(awk '{print $1}' /tmp/korvelix-startup.$$ | median)
  kib=$(awk '{print $2}' /tmp/korvelix-startup.$$ | median)
  rm -f /tmp/korvelix-startup.$$
  echo "$seconds $kib"
}

set -- $(measure "$build/bench/startup/korvelix_startup_bench") $(measure "$build/bench/startup/bare_startup_bench")
awk -v ks="$1" -v km="$2" -v bs="$3" -v bm="$4" -v n="$runs" 'BEGIN {
  printf "median of %d runs, offscreen, until the first paint\n", n
  printf "korvelix window: %.3f s, peak %.1f MiB\n", ks, km / 1024
  printf "bare Qt window:  %.3f s, peak %.1f MiB\n", bs, bm / 1024
  printf "start-up ratio %.2f (goal <= 1.25), memory +%.1f MiB (goal <= +8 MiB)\n", ks / bs, (km - bm) / 1024
}'

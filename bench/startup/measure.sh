#!/bin/sh
# Start-up time to the first paint and peak memory of the real window against
# two references: a bare Qt window of the same size, and the same window with
# one label in Liberation Sans (which pays the text stack, as any window with
# text does).  The programs run interleaved, one of each per round in an order
# that turns every round, so a change of load on the machine falls on all of
# them alike.  Each program times itself from just before it is loaded to the
# end of its first paint (launch.cpp, first_paint.h), to the microsecond, and
# reads its own peak resident memory at that moment.
#
#   usage: bench/startup/measure.sh BUILD_DIR [ROUNDS]        (default 30)
#
# QT_QPA_PLATFORM is offscreen unless set (for xcb, run under Xvfb:
#   xvfb-run -a env QT_QPA_PLATFORM=xcb bench/startup/measure.sh build 30).
# KORVELIX_BEFORE=<another korvelix_startup_bench> times a second build of the
# window in the same rounds, for a before/after comparison.
set -eu
build=$1
rounds=${2:-30}
dir=$build/bench/startup
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" QT_LOGGING_RULES='qt.qpa.*=false'

set -- "korvelix=$dir/korvelix_startup_bench" "label=$dir/label_startup_bench" "bare=$dir/bare_startup_bench"
if [ -n "${KORVELIX_BEFORE:-}" ]; then set -- "$@" "before=$KORVELIX_BEFORE"; fi
for entry in "$@"; do
  [ -x "${entry#*=}" ] || { echo "measure.sh: ${entry#*=} is not built" >&2; exit 2; }
done

samples=$(mktemp)
trap 'rm -f "$samples"' EXIT

run() {  # NAME PROGRAM: one start, appended as "NAME microseconds KiB"
  line=$("$dir/startup_launch" "$2" 2>/dev/null | grep '^first_paint_us ' | tail -n 1)
  [ -n "$line" ] || { echo "measure.sh: $2 printed no timing" >&2; exit 1; }
  echo "$line" | awk -v n="$1" '{print n, $2, $4}' >> "$samples"
}

# One uncounted start of each, so every program finds its files in the page cache.
for entry in "$@"; do run warm-up "${entry#*=}"; done

round=0
while [ "$round" -lt "$rounds" ]; do
  shift_by=$((round % $#))
  i=0
  for entry in "$@" "$@"; do
    if [ "$i" -ge "$shift_by" ] && [ "$i" -lt $((shift_by + $#)) ]; then run "${entry%%=*}" "${entry#*=}"; fi
    i=$((i + 1))
  done
  round=$((round + 1))
done

# Median, quartiles and extremes of each program, then the goals' ratios.
order=""
for entry in "$@"; do order="$order ${entry%%=*}"; done
awk -v order="$order" -v rounds="$rounds" -v platform="$QT_QPA_PLATFORM" '
  $1 != "warm-up" { k = ++count[$1]; t[$1, k] = $2 / 1000; m[$1, k] = $3 / 1024 }
  function sorted(a, name, n,   i, j, x) {
    for (i = 1; i <= n; i++) s[i] = a[name, i]
    for (i = 2; i <= n; i++) { x = s[i]; for (j = i - 1; j >= 1 && s[j] > x; j--) s[j + 1] = s[j]; s[j + 1] = x }
  }
  function q(n, p,   h, l) { h = 1 + (n - 1) * p; l = int(h); return l >= n ? s[n] : s[l] + (h - l) * (s[l + 1] - s[l]) }
  function summary(a, name, unit,   n) {
    n = count[name]; sorted(a, name, n)
    return sprintf("%6.1f %s (quartiles %.1f-%.1f, range %.1f-%.1f)", q(n, 0.5), unit, q(n, 0.25), q(n, 0.75), s[1], s[n])
  }
  function median(a, name) { sorted(a, name, count[name]); return q(count[name], 0.5) }
  END {
    printf "median of %d interleaved rounds, %s, from exec to the end of the first paint\n", rounds, platform
    n = split(order, names, " ")
    for (i = 1; i <= n; i++) {
      printf "%-9s first paint %s\n", names[i], summary(t, names[i], "ms")
      printf "%-9s peak RSS    %s\n", "", summary(m, names[i], "MiB")
    }
    kt = median(t, "korvelix"); lt = median(t, "label"); bt = median(t, "bare")
    km = median(m, "korvelix"); lm = median(m, "label"); bm = median(m, "bare")
    printf "first paint: korvelix / one-label window %.2f (goal <= 1.15), korvelix / bare window %.2f\n", kt / lt, kt / bt
    printf "peak RSS: korvelix - one-label window %+.1f MiB (goal <= +3), korvelix - bare window %+.1f MiB\n", km - lm, km - bm
    if (count["before"] > 0) {
      printf "before: first paint %.2f of the one-label window, peak RSS %+.1f MiB\n", median(t, "before") / lt, median(m, "before") - lm
    }
  }' "$samples"

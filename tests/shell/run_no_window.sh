#!/bin/sh
# The real program where no window can be opened: one line of its own on
# standard error and status 1, not Qt's hint to reinstall and an abort.
#   run_no_window.sh PROGRAM
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME EXPECTED-LINE ENVIRONMENT...: runs the program from an empty
# folder with the display variables removed and the given ones set.
case_() {
  name=$1 want=$2
  shift 2
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$program") \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  got=$(cat "$work/err")
  if [ "$status" -ne 1 ] || [ "$got" != "$want" ] || [ -s "$work/out" ]; then
    echo "FAIL $name: status $status (want 1), stderr '$got' (want '$want')"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

case_ "no display at all" "korvelix: cannot open a window: could not connect to display (DISPLAY is not set)"
case_ "a display that is not there" "korvelix: cannot open a window: could not connect to display :65000" DISPLAY=:65000
case_ "a platform plugin that is not there" \
  "korvelix: cannot open a window: Could not find the Qt platform plugin \"none\" in \"\" (DISPLAY is not set)" \
  QT_QPA_PLATFORM=none

[ "$failures" -eq 0 ]

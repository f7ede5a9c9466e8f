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
# folder with the display variables removed and the given ones set; it must
# end with status $want_status (1 unless set) and that one line.
want_status=1
case_() {
  name=$1 want=$2
  shift 2
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$program" $arguments) \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  got=$(cat "$work/err")
  if [ "$status" -ne "$want_status" ] || [ "$got" != "$want" ] || [ -s "$work/out" ]; then
    echo "FAIL $name: status $status (want $want_status), stderr '$got' (want '$want')"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

arguments=""
case_ "no display at all" "korvelix: cannot open a window: could not connect to display (DISPLAY is not set)"
case_ "a display that is not there" "korvelix: cannot open a window: could not connect to display :65000" DISPLAY=:65000
case_ "a platform plugin that is not there" \
  "korvelix: cannot open a window: Could not find the Qt platform plugin \"none\" in \"\" (DISPLAY is not set)" \
  QT_QPA_PLATFORM=none

# A language the program has: it goes on to open its window.
arguments="--language en"
case_ "English and no display" "korvelix: cannot open a window: could not connect to display (DISPLAY is not set)"

# A language it has not: said before any window is tried, with status 2.
want_status=2
arguments="--language de"
case_ "a language without a catalogue" "korvelix: 'de' is not a language of the program (ru, en)"
arguments="--language"
case_ "--language with nothing after it" "korvelix: '' is not a language of the program (ru, en)"
arguments="--language=EN"
case_ "a code in capitals" "korvelix: 'EN' is not a language of the program (ru, en)" LANGUAGE=en

[ "$failures" -eq 0 ]

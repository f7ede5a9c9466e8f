#!/bin/sh
# The real korvelix-cli where its input or output fails: each case must
# print "korvelix-cli: WHAT" on standard error, exit 2, and keep what it
# printed before.
#   run_failures.sh CLI [memory]
# "memory" adds the case of a line too long for a memory limit, which a
# sanitized build (that reserves far more address space) cannot run.
set -u
CLI=$1
MEMORY_CASE=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS STDERR-START STDOUT: compares the last run's results.
expect() {
  name=$1 want_status=$2 want_err=$3 want_out=$4
  got_err=$(head -n 1 "$work/err")
  got_out=$(cat "$work/out" 2>/dev/null || true)
  case "$got_err" in
    "$want_err"*) err_ok=1 ;;
    *) err_ok=0 ;;
  esac
  if [ "$status" -ne "$want_status" ] || [ "$err_ok" -ne 1 ] || [ "$got_out" != "$want_out" ]; then
    echo "FAIL $name: status $status (want $want_status), stderr '$got_err' (want '$want_err...'), stdout '$got_out' (want '$want_out')"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

printf 'type Edit1 7\nprint Edit1\n' >"$work/script"

"$CLI" "$work" >"$work/out" 2>"$work/err"; status=$?
expect "a folder for a script" 2 "korvelix-cli: line 1: cannot read the script: Is a directory" ""

"$CLI" "$work/none" >"$work/out" 2>"$work/err"; status=$?
expect "a missing script" 2 "korvelix-cli: cannot open '$work/none': No such file or directory" ""

"$CLI" <&- >"$work/out" 2>"$work/err"; status=$?
expect "closed standard input" 2 "korvelix-cli: line 1: cannot read the script: Bad file descriptor" ""

"$CLI" "$work/script" >/dev/full 2>"$work/err"; status=$?
rm -f "$work/out"
expect "a full device" 2 "korvelix-cli: cannot write the output: No space left on device" ""

"$CLI" "$work/script" >&- 2>"$work/err"; status=$?
expect "closed standard output" 2 "korvelix-cli: cannot write the output: Bad file descriptor" ""

# A line longer than the memory the process may have (a 512 MB line under a
# 256 MB limit): the lines before it have run and their output is there.
if [ "$MEMORY_CASE" = memory ]; then
{
  printf 'type Edit1 7\nprint Edit1\ntype Edit2 '
  head -c 536870912 /dev/zero | tr '\0' '1'
  printf '\nprint Edit1\n'
} >"$work/huge"
(ulimit -v 262144 && exec "$CLI" "$work/huge") >"$work/out" 2>"$work/err"; status=$?
rm -f "$work/huge"
expect "a line too long for memory" 2 "korvelix-cli: line 3: cannot read the script: Cannot allocate memory" "Edit1=7"
fi

printf 'type Edit1 7\nprint Edit1\nseparator 1\nprint Edit1\n' >"$work/script"
"$CLI" "$work/script" >"$work/out" 2>"$work/err"; status=$?
expect "a digit for a separator" 2 "korvelix-cli: line 3: the separator cannot be" "Edit1=7"

[ "$failures" -eq 0 ]

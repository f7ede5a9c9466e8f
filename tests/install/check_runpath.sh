#!/bin/sh
# Every program and library built in BUILD_DIR finds its libraries without
# looking in the current folder: a run path, if any, holds no empty entry and
# no relative one other than $ORIGIN.
# usage: check_runpath.sh BUILD_DIR
set -eu
build=$1
checked=0
bad=0
for file in $(find "$build" -type f \( -perm -u+x -o -name '*.so*' \) ! -path '*/CMakeFiles/*' | sort); do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
  [ -n "$paths" ] || continue
  # One entry a line; an empty line is an empty entry.
  if printf '%s\n' "$paths" | tr ':' '\n' | grep -v -e '^/' -e '^\$ORIGIN$' -e '^\$ORIGIN/' | grep -q '^' ; then
    echo "check_runpath: $file: run path [$paths] reads the current folder" >&2
    bad=$((bad + 1))
  fi
done
[ "$checked" -gt 0 ] || { echo "check_runpath: no binaries in $build" >&2; exit 1; }
echo "check_runpath: $checked binaries, $bad with a run path into the current folder"
[ "$bad" -eq 0 ]

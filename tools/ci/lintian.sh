#!/bin/sh
# Debian's package checker on the package of a built tree: packs
# ${KORVELIX_BUILD_DIR:-build} (built already, as by ./korvelix.sh test) with
# CPack into a scratch folder and runs lintian on it.  Fails on any error or
# warning, and prints every tag, notes included.  Missing Debian packages are
# installed when run as root.
set -eu

cd "$(dirname "$0")/../.."

BUILD_DIR=${KORVELIX_BUILD_DIR:-build}

. tools/ci/lib.sh

install_missing lintian.sh lintian dpkg-dev

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
config=$(cd "$BUILD_DIR" && pwd)/CPackConfig.cmake

(cd "$work" && cpack -G DEB --config "$config" -B "$work" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  exit 1
}
deb=$(ls "$work"/korvelix_*.deb)
status=0
lintian --info --fail-on error,warning "$deb" >"$work/tags" 2>&1 || status=$?
# Root is warned against, not refused: the check only reads the package.
grep -v 'running with root privileges' "$work/tags" || true
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/tags"; then
  echo "lintian.sh: $(basename "$deb") has errors or warnings (status $status)" >&2
  exit 1
fi
echo "lintian.sh: $(basename "$deb"): no error, no warning"

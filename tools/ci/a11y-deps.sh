#!/bin/sh
# The Debian packages that the screen reader test (tests/a11y) needs beyond
# the build's own: a virtual X server, a D-Bus session, the desktop's
# accessibility bus, pyatspi to read the program through it, and xdotool to
# press keys.  Installs the missing ones when run as root; otherwise names
# them and fails.
#
#   a11y-deps.sh          install what is missing (as root)
#   a11y-deps.sh --list   print the packages, one a line
set -eu

# dbus: dbus-run-session and the session bus configuration
# at-spi2-core: the accessibility bus launcher and registry
# python3-pyatspi: the AT-SPI client library, for Debian's /usr/bin/python3
# procps: ps, with which the test's wrapper sees its processes gone
PACKAGES="xvfb dbus at-spi2-core python3-pyatspi xdotool procps"

if [ "${1:-}" = "--list" ]; then
  for p in $PACKAGES; do echo "$p"; done
  exit 0
fi
if [ $# -ne 0 ]; then
  echo "usage: $0 [--list]" >&2
  exit 2
fi

cd "$(dirname "$0")/../.."
. tools/ci/lib.sh
# shellcheck disable=SC2086
install_missing a11y-deps.sh $PACKAGES

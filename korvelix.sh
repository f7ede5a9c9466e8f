#!/bin/sh
# Set-up, build and run on Debian 12.
#   ./korvelix.sh run    install what is missing, build, start the calculator
#   ./korvelix.sh test   install what is missing, build, run the whole test suite
set -eu

cd "$(dirname "$0")"
BUILD_DIR=${KORVELIX_BUILD_DIR:-build}

PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  fonts-liberation2"
TEST_PACKAGES="xvfb xauth"

install_missing() {
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "korvelix.sh: missing packages:$missing (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

configure_and_build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$BUILD_DIR"
}

case "${1:-}" in
  run)
    # shellcheck disable=SC2086
    install_missing $PACKAGES
    configure_and_build
    exec "$BUILD_DIR/ui/korvelix"
    ;;
  test)
    # shellcheck disable=SC2086
    install_missing $PACKAGES $TEST_PACKAGES
    configure_and_build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

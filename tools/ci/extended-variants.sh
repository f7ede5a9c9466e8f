#!/bin/sh
# The floating-point model's other variants, beside the default build:
#   soft  the software extended type forced on x86-64: the whole suite and the
#         driver's golden scripts (tree build-soft);
#   arm   a cross build for aarch64, where long double is not the x87 format
#         and the software type is the only one: core, driver and their tests,
#         run under qemu-user (tree build-arm).
#
#   tools/ci/extended-variants.sh [soft|arm|all]      (default: all)
#
# As root it installs the Debian packages it is missing; otherwise it names
# them and stops.  KORVELIX_SOFT_BUILD_DIR and KORVELIX_ARM_BUILD_DIR move the
# build trees.
set -eu

cd "$(dirname "$0")/../.."
SOFT_DIR=${KORVELIX_SOFT_BUILD_DIR:-build-soft}
ARM_DIR=${KORVELIX_ARM_BUILD_DIR:-build-arm}

SOFT_PACKAGES="cmake ninja-build g++ libgtest-dev"
# googletest: the sources the cross build compiles GoogleTest from.
ARM_PACKAGES="cmake ninja-build g++-aarch64-linux-gnu qemu-user googletest"

. tools/ci/lib.sh

jobs=$(nproc)

soft() {
  # shellcheck disable=SC2086
  install_missing extended-variants.sh $SOFT_PACKAGES
  cmake -S . -B "$SOFT_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVELIX_BUILD_UI=OFF \
    -DKORVELIX_SOFT_EXTENDED=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  cmake --build "$SOFT_DIR"
  # The comparison with the x87 does not depend on the build's choice of type;
  # the default build runs it.
  ctest --test-dir "$SOFT_DIR" --output-on-failure -j "$jobs" -E '^Differential\.'
}

arm() {
  # shellcheck disable=SC2086
  install_missing extended-variants.sh $ARM_PACKAGES
  # No debug information: the tree is only run, under the emulator.
  cmake -S . -B "$ARM_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DKORVELIX_BUILD_UI=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  cmake --build "$ARM_DIR"
  ctest --test-dir "$ARM_DIR" --output-on-failure -j "$jobs"
}

case "${1:-all}" in
  soft) soft ;;
  arm) arm ;;
  all)
    soft
    arm
    ;;
  *)
    echo "usage: $0 [soft|arm|all]" >&2
    exit 2
    ;;
esac

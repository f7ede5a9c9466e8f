# Cross build for 64-bit ARM Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu); programs and tests run under qemu-user.
#   cmake --preset arm      (or -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(KORVELIX_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${KORVELIX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KORVELIX_CROSS_TRIPLE}-g++)

# The target's libraries and headers, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${KORVELIX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest, gtest_discover_tests and the golden scripts run target programs
# through this; -L points qemu at the target's dynamic loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${KORVELIX_CROSS_TRIPLE})

# Cross-building for 64-bit ARM Linux with Debian's aarch64-linux-gnu compiler.
# The tests and the renderer run on this machine under qemu's user-mode emulator,
# which finds the ARM64 C and C++ libraries of the cross toolchain in its prefix.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(PATCHJOIN_QEMU_AARCH64 qemu-aarch64)
if(PATCHJOIN_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PATCHJOIN_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()

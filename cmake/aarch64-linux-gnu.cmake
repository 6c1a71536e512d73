# Cross-building for 64-bit ARM Linux with Debian's aarch64-linux-gnu compiler.
# The tests and the programs run on this machine under qemu's user-mode emulator.
#
# -DPATCHJOIN_ARM64_SYSROOT=DIR names an arm64 Debian system (scripts/arm64-sysroot.sh makes one):
# the build then compiles and links against its libraries, Qt among them, and qemu loads them from
# there. Qt's code generators (moc, uic, rcc) are this machine's own, of the same Qt release.
# Without it, only the cross toolchain's own C and C++ libraries are at hand: no Qt program.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The compiler checks that CMake runs in separate projects need the system folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PATCHJOIN_ARM64_SYSROOT)
if(PATCHJOIN_ARM64_SYSROOT)
  set(CMAKE_SYSROOT ${PATCHJOIN_ARM64_SYSROOT})
  set(patchjoin_arm64_libraries ${PATCHJOIN_ARM64_SYSROOT})
  # qemu's -L serves the system's files when they are opened, but not when access() asks whether
  # they exist, as Qt does before it looks for its plugins there: they are named outright.
  set(patchjoin_arm64_emulated -E QT_PLUGIN_PATH=${PATCHJOIN_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins)
  set(QT_HOST_PATH /usr)
  # pkg-config, which some of Qt's packages ask, must read the arm64 system's .pc files only.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${PATCHJOIN_ARM64_SYSROOT})
  set(ENV{PKG_CONFIG_LIBDIR} ${PATCHJOIN_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${PATCHJOIN_ARM64_SYSROOT}/usr/share/pkgconfig)
else()
  set(patchjoin_arm64_libraries /usr/aarch64-linux-gnu)
endif()

set(CMAKE_FIND_ROOT_PATH ${patchjoin_arm64_libraries})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(PATCHJOIN_QEMU_AARCH64 qemu-aarch64)
if(PATCHJOIN_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PATCHJOIN_QEMU_AARCH64} -L ${patchjoin_arm64_libraries} ${patchjoin_arm64_emulated})
endif()

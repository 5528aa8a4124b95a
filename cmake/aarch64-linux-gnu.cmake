# Cross-build for 64-bit ARM Linux with Debian's aarch64-linux-gnu GCC. The
# libraries come through multiarch (libutf8proc-dev:arm64 and the like, in
# /usr/lib/aarch64-linux-gnu); the C library from the cross toolchain's own.
# Programs run under qemu's user-mode emulator.
set(triple aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

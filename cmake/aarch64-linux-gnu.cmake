# Cross-build for 64-bit ARM Linux with Debian's aarch64-linux-gnu GCC.
# Programs run under qemu's user-mode emulator.
set(triple aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

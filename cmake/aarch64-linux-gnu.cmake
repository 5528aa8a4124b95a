# Cross-build for 64-bit ARM Linux with Debian's aarch64-linux-gnu GCC. The
# libraries come through multiarch (libutf8proc-dev:arm64 and the like, in
# /usr/lib/aarch64-linux-gnu); the C library from the cross toolchain's own.
# Programs run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_ASM_COMPILER ${triple}-gcc)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)

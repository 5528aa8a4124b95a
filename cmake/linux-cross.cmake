# What every Linux cross-build shares, for a toolchain file that has set
# `triple` (Debian's name for the cross compiler, arm-linux-gnueabi say) and
# CMAKE_SYSTEM_PROCESSOR: Debian's cross GCC, the libraries of that triple
# (the cross toolchain's own C library, the rest built here), and qemu's
# user-mode emulator, qemu-PROCESSOR-static, to run what it builds.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_ASM_COMPILER ${triple}-gcc)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})

if(NOT DEFINED qemu)
  set(qemu ${CMAKE_SYSTEM_PROCESSOR})
endif()
# No C library of this architecture beside the host's: the tests that are
# not static find the loader and the C library in the cross toolchain's.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${qemu}-static -L /usr/${triple})

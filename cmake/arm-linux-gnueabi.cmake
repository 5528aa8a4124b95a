# Cross-build for every 32-bit ARM Linux, ARMv6 (the first Raspberry Pis,
# the Zero) included, with Debian's armel GCC (ARMv5TE, soft-float calls).
# Meant for the static program, which carries its own C library, so the
# float ABI of the system it runs on does not matter.
set(triple arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Cross-build for every 32-bit ARM Linux, ARMv6 (the first Raspberry Pis,
# the Zero) included, with Debian's armel GCC (ARMv5TE, soft-float calls).
# Meant for the static program, which carries its own C library, so the
# float ABI of the system it runs on does not matter. Debian's armel
# libraries cannot be installed beside the host's (their libc6 trails the
# host's), so utf8proc and GoogleTest are built from their sources.
set(triple arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(HOX_LIBRARIES_FROM_SOURCE ON)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/time64.cmake)

# Cross-build for Debian armhf (ARMv7 and later, hard-float) with Debian's
# arm-linux-gnueabihf GCC, for the armhf Debian package.
set(triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

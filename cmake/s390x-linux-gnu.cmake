# Cross-build for IBM Z (s390x), a big-endian machine, with Debian's
# s390x-linux-gnu GCC: the test suite run under qemu proves that every
# reader of bytes is independent of byte order.
set(triple s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

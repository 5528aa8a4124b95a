# Cross-build for IBM Z (s390x), a big-endian machine, with Debian's
# s390x-linux-gnu GCC: the test suite run under qemu proves that every
# reader of bytes is independent of byte order. Debian's s390x libraries
# cannot be installed beside the host's (their libc6 trails the host's), so
# utf8proc and GoogleTest are built from their sources.
set(triple s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(HOX_LIBRARIES_FROM_SOURCE ON)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Cross-build for macOS 13 and later on Intel Macs.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(zig_arch x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/macos-cross.cmake)

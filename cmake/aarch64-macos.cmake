# Cross-build for macOS 13 and later on Apple silicon.
set(CMAKE_SYSTEM_PROCESSOR arm64)
set(zig_arch aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/macos-cross.cmake)

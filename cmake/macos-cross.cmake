# What both macOS cross-builds share, for a toolchain file that has set
# CMAKE_SYSTEM_PROCESSOR (Apple's name: arm64, x86_64) and `zig_arch` (zig's:
# aarch64, x86_64): zig's clang, which carries macOS's C headers and
# libc++ (tools/install-deps --macos puts it in .deps/zig). Nothing it
# builds runs here: tools/check-macos reads the program instead.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_OSX_DEPLOYMENT_TARGET 13.0)

if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/../.deps/zig/zig)
  message(FATAL_ERROR "no zig in .deps/zig: run tools/install-deps --macos")
endif()
set(zig ${CMAKE_CURRENT_LIST_DIR}/zig)
# Libraries, headers and packages are macOS's only where zig has them: never
# the host's. Programs are the host's.
set(CMAKE_FIND_ROOT_PATH ${CMAKE_CURRENT_LIST_DIR}/../.deps/zig)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_C_COMPILER ${zig}/cc)
set(CMAKE_CXX_COMPILER ${zig}/c++)
set(CMAKE_ASM_COMPILER ${zig}/cc)
set(CMAKE_AR ${zig}/ar)
set(CMAKE_RANLIB ${zig}/ranlib)
# The checks at configure time link nothing: zig would build its libc++ for
# them once more, unoptimised, which takes minutes.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# zig takes the version whole (macos.13.0): it refuses macos.13.
foreach(lang C CXX ASM)
  set(CMAKE_${lang}_COMPILER_TARGET ${zig_arch}-macos.${CMAKE_OSX_DEPLOYMENT_TARGET})
endforeach()

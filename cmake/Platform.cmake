# What the compiler, the linker and the system offer, and the options that
# follow from them: each is asked for, never assumed from the processor or
# the distribution.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# hox_cxx_defines(VAR MACRO): VAR is true when the C++ library defines MACRO.
function(hox_cxx_defines var macro)
  check_cxx_source_compiles("#include <cstddef>
#ifndef ${macro}
#error no ${macro}
#endif
int main() { return 0; }" ${var})
endfunction()

# The release packages take what they ship besides the program from Debian's
# packages: the C library, its version and its notices.
if(HOX_STATIC OR HOX_DEBIAN_PACKAGE)
  if(HOX_STATIC AND HOX_DEBIAN_PACKAGE)
    message(FATAL_ERROR "HOX_STATIC and HOX_DEBIAN_PACKAGE make different packages: choose one")
  endif()
  if(HOX_STATIC)
    set(option HOX_STATIC)
  else()
    set(option HOX_DEBIAN_PACKAGE)
  endif()
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    message(FATAL_ERROR "${option} is for Debian with glibc, and this build is for "
      "${CMAKE_SYSTEM_NAME}: leave it off to build hox from source")
  endif()
  find_program(HOX_DPKG_QUERY dpkg-query)
  hox_cxx_defines(HOX_GLIBC __GLIBC__)
  if(NOT HOX_DPKG_QUERY OR NOT HOX_GLIBC)
    message(FATAL_ERROR "${option} is for Debian with glibc, and this system has "
      "no dpkg-query or its C library is not glibc: leave it off to build hox from source")
  endif()
endif()

# A 32-bit Linux build asks the C library for 64-bit time_t and off_t: dates
# past 2038-01-19 and files past 2 GiB behave as on 64-bit machines. Set
# before anything is compiled, so that the libraries built from source, the
# tests and the program agree on the types they pass between them.
set(HOX_TIME64 OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(HOX_TIME64 ON)
  add_compile_definitions(_TIME_BITS=64 _FILE_OFFSET_BITS=64)
endif()

# The same source gives the same program wherever it is built: file names
# that reach the binary are relative to the top of the tree (the binary
# tree's mapping comes last so that it wins when it lies inside). Only where
# asked: a packager's own mapping, in the flags, must win.
if(HOX_REPRODUCIBLE_PATHS)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# The warnings of hox's own code, which its targets link; other projects'
# code built here keeps its own.
add_library(hox_warnings INTERFACE)
add_library(hox::warnings ALIAS hox_warnings)
target_compile_options(hox_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(HOX_WERROR OR CMAKE_COMPILE_WARNING_AS_ERROR)
  target_compile_options(hox_warnings INTERFACE -Werror)
endif()

# How the program is linked; the floor it is measured against links the
# same way (bench/).
add_library(hox_link INTERFACE)
add_library(hox::link ALIAS hox_link)
if(WIN32)
  # One self-contained hox.exe, whatever the options say: no MinGW runtime
  # DLL beside it, and no link time in the PE header. The tests, run under
  # wine, need the same.
  add_link_options(-static LINKER:--no-insert-timestamp)
  set(hox_runtime_linked_in ON)
elseif(HOX_STATIC_RUNTIME)
  # A shared libstdc++ costs more to load than a whole run of the program.
  hox_cxx_defines(HOX_LIBSTDCXX __GLIBCXX__)
  if(APPLE OR NOT HOX_LIBSTDCXX)
    message(FATAL_ERROR "HOX_STATIC_RUNTIME links GNU's libstdc++ and libgcc into hox, and "
      "this build's C++ library is another: leave it off")
  endif()
  target_link_options(hox_link INTERFACE -static-libstdc++ -static-libgcc)
  set(hox_runtime_linked_in ON)
else()
  set(hox_runtime_linked_in OFF)
endif()
if(HOX_STATIC)
  target_link_options(hox_link INTERFACE -static)
endif()

# Leaves out the sections nothing reaches: libstdc++'s random.o needs
# arc4random (glibc 2.36), and without it the Debian packages install on
# glibc 2.35 (libgcc's unwinder needs _dl_find_object, 2.35); in the static
# programs it would call 32-bit ARM's 32-bit open and ioctl, which
# tools/check-time64 refuses. Apple's linker has its own name for it; a GNU
# one is asked whether it takes the option, since Windows does without.
if(APPLE)
  target_link_options(hox_link INTERFACE LINKER:-dead_strip)
elseif(NOT WIN32)
  check_linker_flag(CXX LINKER:--gc-sections HOX_LINKER_GC_SECTIONS)
  if(HOX_LINKER_GC_SECTIONS)
    target_link_options(hox_link INTERFACE LINKER:--gc-sections)
  endif()
endif()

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

# GNU's C++ runtime is linked in: a shared libstdc++ costs more to load than
# a whole run of the program. Other runtimes (libc++, Apple's) stay shared.
set(HOX_STATIC_RUNTIME OFF)
if(WIN32)
  # One self-contained hox.exe: no MinGW runtime DLL beside it, and no link
  # time in the PE header.
  add_link_options(-static LINKER:--no-insert-timestamp)
  set(HOX_STATIC_RUNTIME ON)
elseif(NOT APPLE)
  hox_cxx_defines(HOX_LIBSTDCXX __GLIBCXX__)
  if(HOX_LIBSTDCXX)
    add_link_options(-static-libstdc++ -static-libgcc)
    set(HOX_STATIC_RUNTIME ON)
  endif()
endif()

# Leaves out the sections nothing reaches: libstdc++'s random.o needs
# arc4random (glibc 2.36), and without it the Debian packages install on
# glibc 2.35 (libgcc's unwinder needs _dl_find_object, 2.35); in the static
# programs it would call 32-bit ARM's 32-bit open and ioctl, which
# tools/check-time64 refuses. Apple's linker has its own name for it; a GNU
# one is asked whether it takes the option, since Windows does without.
if(APPLE)
  add_link_options(LINKER:-dead_strip)
elseif(NOT WIN32)
  check_linker_flag(CXX LINKER:--gc-sections HOX_LINKER_GC_SECTIONS)
  if(HOX_LINKER_GC_SECTIONS)
    add_link_options(LINKER:--gc-sections)
  endif()
endif()

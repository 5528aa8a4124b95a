# The libraries hox and its tests link, each as a namespaced target:
# utf8proc::utf8proc, GTest::gtest_main and, for the zone tests, cctz::cctz.
#
# The Windows build and every cross-build build the libraries from the
# sources of Debian's packages that tools/install-deps puts in .deps, the
# same releases as the host's: another architecture's libraries install
# beside the host's only at the host's libc6 version, which the archive does
# not always have.
if(WIN32 OR CMAKE_CROSSCOMPILING)
  set(hox_sources_from_debian ON)
else()
  set(hox_sources_from_debian OFF)
endif()

# hox_debian_source(VAR NAME FILE): the folder .deps/NAME, which must hold FILE.
function(hox_debian_source var name file)
  set(${var} "${PROJECT_SOURCE_DIR}/.deps/${name}" CACHE PATH "${name} sources")
  if(NOT EXISTS ${${var}}/${file})
    message(FATAL_ERROR "no ${name} sources in ${${var}}: "
      "run tools/install-deps --windows, --aarch64, --arm, --s390x or --macos")
  endif()
endfunction()

# hox_quiet_sources(TARGET DIR NAME): another project's sources, its warnings
# not ours; DIR may lie outside the tree: what is built names it NAME.
function(hox_quiet_sources target dir name)
  target_compile_options(${target} PRIVATE -w -ffile-prefix-map=${dir}=${name})
endfunction()

# hox_utf8proc_linked_in: whether the program carries utf8proc.
if(hox_sources_from_debian)
  hox_debian_source(HOX_UTF8PROC_SOURCE_DIR utf8proc utf8proc.c)
  add_library(hox_utf8proc STATIC ${HOX_UTF8PROC_SOURCE_DIR}/utf8proc.c)
  add_library(utf8proc::utf8proc ALIAS hox_utf8proc)
  target_include_directories(hox_utf8proc SYSTEM PUBLIC ${HOX_UTF8PROC_SOURCE_DIR})
  target_compile_definitions(hox_utf8proc PUBLIC UTF8PROC_STATIC)
  hox_quiet_sources(hox_utf8proc ${HOX_UTF8PROC_SOURCE_DIR} utf8proc)
  set(hox_utf8proc_linked_in ON)
else()
  set(include_hints)
  set(library_hints)
  if(APPLE AND DEFINED ENV{HOMEBREW_PREFIX})
    # Homebrew's prefix on Apple silicon is none of CMake's own.
    set(include_hints HINTS $ENV{HOMEBREW_PREFIX}/include)
    set(library_hints HINTS $ENV{HOMEBREW_PREFIX}/lib)
  endif()
  find_path(UTF8PROC_INCLUDE_DIR utf8proc.h ${include_hints})
  if(HOX_STATIC_UTF8PROC)
    find_library(UTF8PROC_STATIC_LIBRARY
      NAMES ${CMAKE_STATIC_LIBRARY_PREFIX}utf8proc${CMAKE_STATIC_LIBRARY_SUFFIX} ${library_hints})
    set(library ${UTF8PROC_STATIC_LIBRARY})
    set(wanted "its static library (HOX_STATIC_UTF8PROC)")
  else()
    # The shared library where there is one, as the system links it.
    find_library(UTF8PROC_LIBRARY NAMES utf8proc ${library_hints})
    set(library ${UTF8PROC_LIBRARY})
    set(wanted "its development files")
  endif()
  if(NOT UTF8PROC_INCLUDE_DIR OR NOT library)
    message(FATAL_ERROR "no utf8proc: install ${wanted} (Debian and Ubuntu: libutf8proc-dev; "
      "Fedora: utf8proc-devel; Arch: libutf8proc; Alpine: utf8proc-dev; Homebrew and FreeBSD: "
      "utf8proc), or name their prefix in CMAKE_PREFIX_PATH")
  endif()
  add_library(utf8proc::utf8proc UNKNOWN IMPORTED)
  set_target_properties(utf8proc::utf8proc PROPERTIES
    IMPORTED_LOCATION ${library}
    INTERFACE_INCLUDE_DIRECTORIES ${UTF8PROC_INCLUDE_DIR})
  # The whole extension, so that an import library (.dll.a) is not taken
  # for an archive.
  cmake_path(GET library EXTENSION extension)
  if(extension STREQUAL CMAKE_STATIC_LIBRARY_SUFFIX)
    set_target_properties(utf8proc::utf8proc PROPERTIES INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
    set(hox_utf8proc_linked_in ON)
  else()
    set(hox_utf8proc_linked_in OFF)
  endif()
endif()

if(HOX_BUILD_TESTS)
  enable_testing()
  include(GoogleTest)
  # GoogleTest's headers hold inline code on struct stat, whose layout a
  # 32-bit Linux build's 64-bit off_t and time_t change (HOX_TIME64): there
  # it is built with the tests' own flags where its sources are, as Debian's
  # googletest package installs them.
  set(hox_gtest_from_source ${hox_sources_from_debian})
  if(HOX_TIME64 AND EXISTS /usr/src/googletest/CMakeLists.txt)
    set(hox_gtest_from_source ON)
  endif()
  if(hox_gtest_from_source)
    # GoogleTest from the sources Debian's googletest package installs, which
    # define GTest::gtest_main.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    target_compile_options(gtest PRIVATE -w)
    target_compile_options(gtest_main PRIVATE -w)
  else()
    find_package(GTest)
    if(NOT GTest_FOUND)
      message(FATAL_ERROR "the tests need GoogleTest: install it (Debian and Ubuntu: "
        "libgtest-dev; Fedora: gtest-devel; Arch: gtest; Alpine: gtest-dev; Homebrew and "
        "FreeBSD: googletest), or configure with -DBUILD_TESTING=OFF")
    endif()
  endif()
  # cctz is only an oracle for the zone tests; the program never links it.
  # Windows goes without: it is a host library there. Elsewhere, where it is
  # missing, the test that asks it skips, naming it (platform/zone), unless
  # HOX_REQUIRE_CCTZ asks for it, as the project's own cross-builds do.
  if(NOT WIN32)
    find_path(CCTZ_INCLUDE_DIR cctz/time_zone.h)
    # A cross-build finds only the runtime library: Debian's libcctz-dev is
    # for one architecture at a time, and its headers serve any: for another
    # architecture, tools/install-deps unpacks its libcctz2 into .deps
    # (Debian's cctz sources are not to be had from every mirror).
    set(cctz_hints)
    if(CMAKE_LIBRARY_ARCHITECTURE)
      set(cctz_hints HINTS
        ${PROJECT_SOURCE_DIR}/.deps/cctz-${CMAKE_LIBRARY_ARCHITECTURE}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    find_library(CCTZ_LIBRARY NAMES cctz libcctz.so.2 ${cctz_hints})
    # What the messages call this build's machine.
    set(arch ${CMAKE_LIBRARY_ARCHITECTURE})
    if(NOT arch)
      set(arch ${CMAKE_SYSTEM_PROCESSOR})
    endif()
    if(CCTZ_INCLUDE_DIR AND CCTZ_LIBRARY)
      add_library(cctz::cctz UNKNOWN IMPORTED)
      set_target_properties(cctz::cctz PROPERTIES
        IMPORTED_LOCATION ${CCTZ_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${CCTZ_INCLUDE_DIR})
    elseif(HOX_REQUIRE_CCTZ)
      message(FATAL_ERROR "no cctz for ${arch} (HOX_REQUIRE_CCTZ): install libcctz-dev, or for "
        "a cross-build run tools/install-deps --aarch64, --arm or --s390x")
    else()
      message(STATUS "No cctz for ${arch}: the zone database test that compares with it skips")
    endif()
  endif()
endif()

# utf8proc is linked statically: the program must start without loading it.
if(WIN32)
  # Built from Debian's utf8proc source package (tools/install-deps --windows),
  # the same release as the host's libutf8proc-dev.
  set(HOX_UTF8PROC_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.deps/utf8proc" CACHE PATH
    "utf8proc sources for the Windows build")
  if(NOT EXISTS ${HOX_UTF8PROC_SOURCE_DIR}/utf8proc.c)
    message(FATAL_ERROR "no utf8proc sources in ${HOX_UTF8PROC_SOURCE_DIR}: run tools/install-deps --windows")
  endif()
  add_library(utf8proc_static STATIC ${HOX_UTF8PROC_SOURCE_DIR}/utf8proc.c)
  target_include_directories(utf8proc_static SYSTEM PUBLIC ${HOX_UTF8PROC_SOURCE_DIR})
  target_compile_definitions(utf8proc_static PUBLIC UTF8PROC_STATIC)
  # Its sources may lie outside the tree; their place stays out of the program.
  target_compile_options(utf8proc_static PRIVATE -w
    -ffile-prefix-map=${HOX_UTF8PROC_SOURCE_DIR}=utf8proc)
else()
  find_path(UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
  find_library(UTF8PROC_STATIC_LIBRARY NAMES libutf8proc.a REQUIRED)
  add_library(utf8proc_static STATIC IMPORTED GLOBAL)
  set_target_properties(utf8proc_static PROPERTIES
    IMPORTED_LOCATION ${UTF8PROC_STATIC_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${UTF8PROC_INCLUDE_DIR}
    INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
endif()

if(HOX_BUILD_TESTS)
  enable_testing()
  include(GoogleTest)
  if(WIN32)
    # GoogleTest from the sources Debian's googletest package installs.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    target_compile_options(gtest PRIVATE -w)
    target_compile_options(gtest_main PRIVATE -w)
  else()
    find_package(GTest REQUIRED)
    # cctz is only an oracle for the zone tests; the program never links it.
    find_path(CCTZ_INCLUDE_DIR cctz/time_zone.h REQUIRED)
    # A cross-build finds only the runtime library: Debian's libcctz-dev is
    # for one architecture at a time, and its headers serve any.
    find_library(CCTZ_LIBRARY NAMES cctz libcctz.so.2 REQUIRED)
    add_library(cctz_oracle UNKNOWN IMPORTED GLOBAL)
    set_target_properties(cctz_oracle PROPERTIES
      IMPORTED_LOCATION ${CCTZ_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${CCTZ_INCLUDE_DIR})
  endif()
endif()

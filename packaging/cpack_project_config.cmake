# Read by cpack before it packs. Every time stamp in a package is the time of
# the commit it is built from (or SOURCE_DATE_EPOCH when that is set), so
# that the same commit gives the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_HOX_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no commit time from git in ${CPACK_HOX_SOURCE_DIR}: "
      "set SOURCE_DATE_EPOCH to pack outside a git checkout")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

if(CPACK_HOX_DEB_HOST_ARCH)
  set(ENV{DEB_HOST_ARCH} ${CPACK_HOX_DEB_HOST_ARCH})
endif()

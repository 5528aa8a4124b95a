# What a release needs beyond the build: files compressed the way Debian
# ships them, and a Debian changelog that agrees with the release.

# hox_check_changelog(CHANGELOG): the newest entry of CHANGELOG must be the
# release, project()'s version on HOX_RELEASE_DATE; its signer becomes
# HOX_MAINTAINER (for the package).
function(hox_check_changelog changelog)
  if(NOT EXISTS ${changelog})
    message(FATAL_ERROR "no ${changelog}: the Debian package takes its release entry from there")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  file(STRINGS ${changelog} lines)
  list(GET lines 0 heading)
  if(NOT heading MATCHES "^hox \\(([^)]+)\\)")
    message(FATAL_ERROR "${changelog}: the first line is no entry heading")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}: the newest entry is for ${CMAKE_MATCH_1}, "
      "project() says ${PROJECT_VERSION}: add an entry for the release")
  endif()
  list(FILTER lines INCLUDE REGEX "^ -- ")
  list(GET lines 0 trailer)
  if(NOT trailer MATCHES "^ -- (.+>)  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}: no signer and date in \"${trailer}\"")
  endif()
  set(HOX_MAINTAINER ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(day ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_4})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_3} month)
  if(month EQUAL -1)
    message(FATAL_ERROR "${changelog}: no month in \"${trailer}\"")
  endif()
  math(EXPR month "${month} + 1")
  string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
  string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
  if(NOT "${year}-${month}-${day}" STREQUAL HOX_RELEASE_DATE)
    message(FATAL_ERROR "${changelog}: the newest entry is dated ${year}-${month}-${day}, "
      "and HOX_RELEASE_DATE (CMakeLists.txt) says ${HOX_RELEASE_DATE}: make them agree")
  endif()
endfunction()

# hox_gzip(TARGET FILE): builds FILE.gz beside FILE, in the binary tree, as
# Debian compresses documentation: best compression, no name or timestamp
# (and no options from the GZIP variable).
function(hox_gzip target file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${CMAKE_COMMAND} -E env --unset=GZIP gzip -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

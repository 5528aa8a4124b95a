# What a release needs beyond the build: its date, and files compressed the
# way Debian ships them.

# The newest entry of packaging/debian/changelog is the release: it must name
# project()'s version, and its date and signer become HOX_RELEASE_DATE
# (YYYY-MM-DD, for the man page) and HOX_MAINTAINER (for the package). A
# release date, unlike a commit date, stays put between releases and needs
# no git.
function(hox_read_release changelog)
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
  set(HOX_RELEASE_DATE ${year}-${month}-${day} PARENT_SCOPE)
endfunction()
hox_read_release(${PROJECT_SOURCE_DIR}/packaging/debian/changelog)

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

# cmake -DGROFF=... -DPAGE=hox.1 -DTEXT=hox.txt -P text.cmake
# The man page as plain UTF-8 text, for systems without man: 78 columns, no
# hyphenation (options stay whole to copy), no bold, underline or escape
# sequences. groff puts no date of its own in it, so the same page gives the
# same bytes on every machine.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=GROFF_TMAC_PATH --unset=GROFF_FONT_PATH
    --unset=GROFF_TYPESETTER ${GROFF} -man -Tutf8 -rLL=78n -rHY=0 -P-cbou -ww ${PAGE}
  OUTPUT_FILE ${TEXT}.new
  ERROR_VARIABLE warnings
  RESULT_VARIABLE failed)
if(failed OR NOT warnings STREQUAL "")
  file(REMOVE ${TEXT}.new)
  message(FATAL_ERROR "groff could not render ${PAGE} as text: ${failed} ${warnings}")
endif()
file(RENAME ${TEXT}.new ${TEXT})

# Run by cpack on what it has installed for the Debian package, before it
# packs it. `cmake --install` puts the zsh completion in share/zsh/site-functions,
# where zsh looks below its own prefix; Debian's zsh looks for the
# completions of packages in /usr/share/zsh/vendor-completions.
set(zsh ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_HOX_DATADIR}/zsh)
if(NOT EXISTS ${zsh}/site-functions/_hox OR EXISTS ${zsh}/vendor-completions)
  message(FATAL_ERROR "expected ${zsh}/site-functions/_hox, and no ${zsh}/vendor-completions")
endif()
file(RENAME ${zsh}/site-functions ${zsh}/vendor-completions)

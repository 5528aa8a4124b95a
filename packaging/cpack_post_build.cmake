# Run by cpack on the packages it has made, before it copies them to the
# build tree. CPack 3.25 leaves traces of the packer in them: the modes of
# directories and of the Debian package's members are what the packer's
# umask made them; zip entries carry the packer's user and group, come in
# the order the file system lists them and are timed in local time. So each
# package is packed again from its own contents, with modes, owners, times
# and order fixed: the Debian package by dpkg-deb, the zip by zip, the
# tar.gz by tar and gzip. Then their SHA-256 go into SHA256SUMS in the
# folder that cpack copies them to.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "failed: ${ARGN}")
  endif()
endfunction()

set(epoch $ENV{SOURCE_DATE_EPOCH})
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  if(package MATCHES "\\.deb$")
    run(dpkg-deb --raw-extract ${package} ${tree})
    run(chmod -R u=rwX,go=rX ${tree})
    # dpkg-deb sorts the entries and takes times from SOURCE_DATE_EPOCH;
    # TAR_OPTIONS would reach the tar it runs.
    run(env -u TAR_OPTIONS dpkg-deb --root-owner-group -Zxz -z9 --build ${tree} ${package}
      OUTPUT_QUIET)
  elseif(package MATCHES "\\.zip$")
    file(ARCHIVE_EXTRACT INPUT ${package} DESTINATION ${tree})
    file(GLOB_RECURSE entries RELATIVE ${tree} ${tree}/*)
    list(SORT entries)
    run(chmod -R u=rwX,go=rX ${tree})
    run(touch -d @${epoch} ${entries} WORKING_DIRECTORY ${tree})
    file(REMOVE ${package})
    # No extra fields (owner, precise times), no directory entries; ZIP and
    # ZIPOPT would add options.
    run(env -u ZIP -u ZIPOPT TZ=UTC zip -X -D -9 -q ${package} ${entries}
      WORKING_DIRECTORY ${tree})
  elseif(package MATCHES "\\.tar\\.gz$")
    file(ARCHIVE_EXTRACT INPUT ${package} DESTINATION ${tree})
    file(GLOB top RELATIVE ${tree} ${tree}/*)
    file(REMOVE ${package})
    # TAR_OPTIONS and GZIP would add options; gzip stores no name or time.
    execute_process(
      COMMAND env -u TAR_OPTIONS tar --sort=name --format=gnu --mtime=@${epoch}
        --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX -cf - ${top}
      COMMAND env -u GZIP gzip -9n
      WORKING_DIRECTORY ${tree} OUTPUT_FILE ${package} RESULTS_VARIABLE results)
    if(NOT results STREQUAL "0;0")
      message(FATAL_ERROR "failed to pack ${package} again: ${results}")
    endif()
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()

# SHA256SUMS beside the packages, as sha256sum writes it and `sha256sum -c`
# reads it, one line for each package of the folder, in the order of their
# names: the packages of this run, and those that an earlier run (or
# another generator of this one) listed there and are still there.
set(folder ${CPACK_OUTPUT_FILE_PREFIX})
if(NOT IS_DIRECTORY "${folder}")
  message(FATAL_ERROR "no folder for the packages and SHA256SUMS: \"${folder}\"")
endif()
set(sums "")
set(names "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  file(SHA256 ${package} sum)
  list(APPEND sums "${name}|${sum}  ${name}")
  list(APPEND names ${name})
endforeach()
if(EXISTS ${folder}/SHA256SUMS)
  file(STRINGS ${folder}/SHA256SUMS lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]+  ([^/]+)$")
      set(name ${CMAKE_MATCH_1})
      if(NOT name IN_LIST names AND EXISTS ${folder}/${name})
        list(APPEND sums "${name}|${line}")
      endif()
    endif()
  endforeach()
endif()
list(SORT sums)
list(TRANSFORM sums REPLACE "^[^|]*\\|" "")
list(JOIN sums "\n" text)
file(WRITE ${folder}/SHA256SUMS "${text}\n")

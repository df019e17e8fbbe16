# cmake -DDEB=FILE -DWORK=FOLDER -DEPOCH=SECONDS -P installed_size.cmake: writes the package's
# Installed-Size as dpkg-gencontrol counts it, from the files (each rounded up to a KiB, a folder
# or link 1 KiB). CPack adds up the folders' sizes on the disk it ran on, which differ from one
# filesystem to another (4 KiB each on ext4, less on tmpfs). The package is made again by
# dpkg-deb with owner root, its members sorted and dated SOURCE_DATE_EPOCH at the latest.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND dpkg-deb -R ${DEB} ${WORK} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "dpkg-deb -R ${DEB}: ${status}")
endif()
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${WORK} ${WORK}/*)
set(kib 0)
foreach(entry ${entries})
  if(entry MATCHES "^DEBIAN(/|$)")
    continue()
  endif()
  if(IS_SYMLINK ${WORK}/${entry} OR IS_DIRECTORY ${WORK}/${entry})
    math(EXPR kib "${kib} + 1")
  else()
    file(SIZE ${WORK}/${entry} bytes)
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endif()
endforeach()
file(READ ${WORK}/DEBIAN/control control)
string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
file(WRITE ${WORK}/DEBIAN/control "${control}")
file(REMOVE ${DEB})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
    dpkg-deb --root-owner-group -Zxz -b ${WORK} ${DEB}
  OUTPUT_QUIET RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "dpkg-deb -b ${DEB}: ${status}")
endif()
file(REMOVE_RECURSE ${WORK})

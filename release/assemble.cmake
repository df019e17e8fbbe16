# cmake -DFOLDER=DIR -DPARTS=FILES -DMISSING=LINES -P assemble.cmake: DIR made afresh with the
# files of PARTS and SHA256SUMS over them, for sha256sum -c in DIR; one line for each part of
# MISSING, which this machine cannot make.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
set(sums "")
foreach(part ${PARTS})
  get_filename_component(name ${part} NAME)
  file(COPY_FILE ${part} ${FOLDER}/${name})
  file(SHA256 ${FOLDER}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${FOLDER}/SHA256SUMS "${sums}")
foreach(line ${MISSING})
  message("Left out of the release: ${line}")
endforeach()
list(LENGTH PARTS count)
message("release: ${count} files and SHA256SUMS in ${FOLDER}")

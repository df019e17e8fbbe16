# What makes two builds of the same commit the same bytes, wherever their folders are: one date
# for every file the releases carry, and no folder of this machine inside a program.
#
# LUMIVANE_SOURCE_DATE_EPOCH: SOURCE_DATE_EPOCH when it is set, else the time of the last commit
# (which a new commit changes: the build then configures itself again), else 0 for a tree
# without its history. SOURCE_DATE_EPOCH_FILE holds it, rewritten only when it changes, so that
# what is dated with it can depend on it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(LUMIVANE_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(LUMIVANE_SOURCE_DATE_EPOCH 0)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE commit_time
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE git_dir
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(LUMIVANE_SOURCE_DATE_EPOCH ${commit_time})
      if(EXISTS ${git_dir}/logs/HEAD)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
      endif()
    endif()
  endif()
endif()
if(NOT LUMIVANE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${LUMIVANE_SOURCE_DATE_EPOCH}', not a number of seconds")
endif()
set(SOURCE_DATE_EPOCH_FILE ${PROJECT_BINARY_DIR}/source-date-epoch.txt)
file(CONFIGURE OUTPUT ${SOURCE_DATE_EPOCH_FILE} CONTENT "${LUMIVANE_SOURCE_DATE_EPOCH}\n")

# The folders of this checkout and of this build, in the debugging notes and in whatever names
# a source file, become . and build, whatever the build folder is called: GCC tries the map
# given last first, and a build folder may lie inside the sources. The folders themselves are
# mapped too (no trailing /), as the compiler runs in them.
set(LUMIVANE_PREFIX_MAP -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
add_compile_options(${LUMIVANE_PREFIX_MAP})

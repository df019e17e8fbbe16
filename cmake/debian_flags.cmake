# Debian's hardening for the programs Linux users run: what dpkg-buildflags gives with every
# hardening feature on (fortified libc calls, stack protector, read-only relocations bound at
# start), as Debian builds its own packages. The optimisation and debugging flags stay the build
# type's, and the folder map is the build's own (reproducible.cmake). Left out under the
# sanitizers, which check more than fortification does and clash with it, and where dpkg is not.
if(LUMIVANE_SANITIZE)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "No dpkg-buildflags (Debian: dpkg-dev): the programs are built without Debian's hardening")
  return()
endif()
# dpkg-buildflags names the flags of the architecture the build is for.
set(debian_arch_env)
if(CMAKE_LIBRARY_ARCHITECTURE MATCHES "^aarch64")
  set(debian_arch_env DEB_HOST_ARCH=arm64)
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${debian_arch_env} ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind}: ${status}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
  set(DEBIAN_${kind} ${flags})
endforeach()
# Fortification needs the optimiser: a Debug build would only warn of it.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${DEBIAN_CPPFLAGS}>" ${DEBIAN_CXXFLAGS})
add_link_options(${DEBIAN_LDFLAGS})

# Cross-builds the Linux programs for 64-bit ARM (a Raspberry Pi 3, 4 or 5 under Debian or
# Raspberry Pi OS) with Debian's cross compiler and the arm64 libraries of a multiarch machine:
#
#   dpkg --add-architecture arm64 && apt-get update
#   apt-get install g++-aarch64-linux-gnu libsdl2-dev:arm64 libpng-dev:arm64 libgif-dev:arm64 qemu-user
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
#   cmake --build build-arm64 --target package-deb
#
# The tests and the other targets (DOS, the web page, Windows) are left out; the programs the
# build runs itself (the picture, the icons) run under qemu-user, with the machine's own arm64
# libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Multiarch keeps the arm64 headers and libraries under / beside the machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(QEMU_AARCH64 qemu-aarch64)
if(QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64} -L /)
endif()
set(DEBIAN_ARCHITECTURE arm64)
set(LUMIVANE_TESTS OFF CACHE BOOL "Build the tests and the benchmarks")
set(LUMIVANE_DOS OFF CACHE BOOL "Build lumivane.com for DOS")
set(LUMIVANE_WEB OFF CACHE BOOL "Build the web page")
set(LUMIVANE_WINDOWS OFF CACHE BOOL "Build lumivane.exe for Windows")

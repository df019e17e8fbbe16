# What the README's commands, CI and the benchmarks share. Sourced by play.sh, test.sh, .ci/run
# and bench/run.sh: makes sure the Debian packages named in $@ are installed, installing the
# missing ones when we are root or may use sudo, and otherwise naming exactly what to install.
need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" != 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            sudo="sudo -n"
        else
            echo "Lumivane needs these Debian packages first:" >&2
            echo "  sudo apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    # A package of another architecture (libsdl2-dev:arm64) needs that architecture added first.
    local arch
    for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' | sort -u); do
        dpkg --print-foreign-architectures | grep -qx "$arch" ||
            $sudo dpkg --add-architecture "$arch" || { echo "Could not add the architecture $arch" >&2; exit 1; }
    done
    echo "Installing ${missing[*]}" >&2
    $sudo apt-get update -qq >&2 &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 ||
        { echo "Could not install: ${missing[*]}" >&2; exit 1; }
}

# What building any of the programs needs.
BUILD_PACKAGES=(g++ make cmake libsdl2-dev libpng-dev libgif-dev libgtest-dev libbenchmark-dev zip)
# What the web page needs besides (the window does not): clang and wasm-ld for WebAssembly,
# binaryen's wasm-opt.
WEB_PACKAGES=(clang lld binaryen)
# What making the Debian package needs (dpkg-shlibdeps finds its dependencies; CPack asks file
# which files are programs), and Debian's checks of the package, its menu entry and metadata.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
# What the Windows program needs besides: mingw-w64's cross compiler for x86-64 (the C++ one
# brings the C one and binutils); without it the build leaves the program out.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64)
# What the arm64 programs and package need besides (a Raspberry Pi's Debian): the cross compiler,
# the arm64 libraries beside the machine's own (multiarch), and qemu-user to run what the build
# makes with them; without them the build leaves the arm64 programs out.
ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user libsdl2-dev:arm64 libpng-dev:arm64 libgif-dev:arm64)
# What the frame hash on a big-endian machine needs: s390x's cross compiler (qemu-user runs it).
BIG_ENDIAN_PACKAGES=(g++-s390x-linux-gnu qemu-user)
# What the tests need besides: a display for the window, a DOS machine, the recorders' tools,
# the web page and a browser to drive it from node, with npm for its one package, what the
# Debian package is made and checked with, the Windows program and Wine (64-bit) to run it, the
# arm64 and big-endian programs, and git and unzip, with which the release is built again from a
# clone and compared.
TEST_PACKAGES=(xvfb xauth xdotool imagemagick dosbox ffmpeg util-linux "${WEB_PACKAGES[@]}" chromium
    "${PACKAGE_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" wine wine64
    "${ARM64_PACKAGES[@]}" "${BIG_ENDIAN_PACKAGES[@]}" git unzip)
# A machine's own node (another vendor's package, say) is left as it is.
command -v node >/dev/null && command -v npm >/dev/null || TEST_PACKAGES+=(nodejs npm)

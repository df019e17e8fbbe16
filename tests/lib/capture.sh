# Shared by the capture tool's end-to-end scripts: the tool and its readers from the build
# folder, a scratch folder holding the picture as a user would have it, and the failure count.
src=$1 build=$2
tool=$build/lumivane-capture
checks=$build/capture-checks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$build/lumivane.dat" .
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The whole 64768-byte records in a .raw file, or "partial" when it does not divide.
records() {
    local size
    size=$(stat -c %s "$1")
    if [ $((size % 64768)) -eq 0 ]; then echo $((size / 64768)); else echo "partial ($size bytes)"; fi
}

finish() {
    [ "$failures" -eq 0 ] || exit 1
    exit 0
}

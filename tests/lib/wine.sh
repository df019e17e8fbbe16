# Sourced by the end-to-end tests of the Windows programs, after tests/lib/xvfb.sh (with or
# without a display started): the built programs' paths, and Wine with a prefix of the test's
# own (so that tests can run side by side), its server stopped when the test's shell exits.
# Wine's own notes go nowhere.
windows=$build/windows
for program in lumivane.exe lumivane-frame-hash.exe; do
    if [ ! -f "$windows/$program" ]; then
        echo "FAIL: no $windows/$program: the Windows build needs mingw-w64 (Debian: g++-mingw-w64-x86-64)"
        exit 1
    fi
done
command -v wine >/dev/null || { echo "FAIL: no wine (Debian: wine, wine64)"; exit 1; }

# Makes the prefix in a scratch folder and starts its server. Every Wine call afterwards goes to
# the display in DISPLAY, if any, when the first one is made: the server keeps it.
start_wine() {
    WINEPREFIX=$(mktemp -d)
    SCRATCH_FOLDERS+=("$WINEPREFIX")
    export WINEPREFIX WINEDEBUG=-all
    trap 'wineserver -k 2>/dev/null; end_test' EXIT
    wineboot --init >/dev/null 2>&1 || { echo "FAIL: Wine could not make its prefix"; exit 1; }
}

# The lines of a file the program wrote, without Windows' carriage returns, and without what
# Wine itself may say on standard error (where 32-bit support is missing, say).
unix_lines() {
    tr -d '\r' <"$1" | grep -viE 'wine|multiarch|i386'
}

#!/usr/bin/env bash
# The Windows programs as built: x86-64 PE programs that load no DLL but Windows' own (they are
# linked statically, C++ runtime and all); lumivane.exe a console program of at most 128 KB.
set -u
build=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
# The DLLs every Windows since 7 has in its system folder.
system_dlls=" GDI32.dll KERNEL32.dll msvcrt.dll USER32.dll WINMM.dll "
for program in lumivane.exe lumivane-frame-hash.exe; do
    exe=$build/windows/$program
    [ -f "$exe" ] || { fail "no $exe: the Windows build needs mingw-w64 (Debian: g++-mingw-w64-x86-64)"; continue; }
    headers=$("$objdump" -p "$exe" 2>&1) || { fail "$program: objdump: $headers"; continue; }
    grep -q 'file format pei-x86-64' <<<"$headers" || fail "$program is not an x86-64 PE program"
    dlls=$(awk '/DLL Name:/ { print $3 }' <<<"$headers" | paste -sd' ')
    for dll in $dlls; do
        [[ $system_dlls == *" $dll "* ]] || fail "$program loads $dll, not one of Windows' own"
    done
    echo "ok: $program, $(stat -c %s "$exe") bytes, loads $dlls"
done
# A console program, so that cmd and PowerShell wait for it: the sign-off lines come before the
# prompt. (Started from Explorer it lets go of the console Windows gives it.)
"$objdump" -p "$build/windows/lumivane.exe" 2>/dev/null | grep -q '^Subsystem.*(Windows CUI)' ||
    fail "lumivane.exe is not a console program"
size=$(stat -c %s "$build/windows/lumivane.exe" 2>/dev/null || echo 0)
[ "$size" -le 131072 ] || fail "lumivane.exe is $size bytes, more than 128 KB"
[ $failures -eq 0 ]

#!/usr/bin/env bash
# The Debian package as it unpacks: `--target package-deb` makes BUILD/lumivane_VERSION_ARCH.deb
# with the project's version and dependencies dpkg-shlibdeps found; it holds exactly the files of
# a game's layout, the programs stripped; lintian finds no error or warning, desktop-file-validate
# and appstreamcli pass its entry and metadata. Unpacked into a scratch root, the desktop entry's
# own Exec, started in its own Path as a click would (both moved under the root), plays the
# intro until Esc, and the packaged recorder records the same PNG as the build's.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder

# passed MESSAGE: says "ok: MESSAGE" when no check failed since passed was last called.
checked=0
passed() {
    [ $failures -eq $checked ] && echo "ok: $1"
    checked=$failures
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/lumivane_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
cmake --build "$build" --target package-deb >make.txt 2>&1 || { cat make.txt; exit 1; }
[ -s "$deb" ] || { echo "FAIL: no $deb"; exit 1; }

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lumivane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the build's is $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
for library in libc6 libsdl2-2.0-0 libpng16-16 libgif7; do
    field Depends | grep -Eq "(^|, )$library \(>= [^)]+\)" || fail "Depends lacks $library: $(field Depends)"
done
passed "$(basename "$deb"), Depends: $(field Depends)"

# The layout, file by file.
root=$work/root
dpkg-deb -x "$deb" "$root" || exit 1
expected="usr/games/lumivane
usr/games/lumivane-capture
usr/share/applications/lumivane.desktop
usr/share/doc/lumivane/changelog.gz
usr/share/doc/lumivane/copyright
usr/share/games/lumivane/lumivane.dat"
for size in 16 32 48 64 128 256; do
    expected+=$'\n'"usr/share/icons/hicolor/${size}x$size/apps/lumivane.png"
done
expected+="
usr/share/man/man1/lumivane-capture.1.gz
usr/share/man/man6/lumivane.6.gz
usr/share/metainfo/invalid.lumivane.Lumivane.metainfo.xml"
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<<"$expected")
[ "$actual" = "$expected" ] || fail "the package's files differ from the layout: $(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | paste -sd' ')"

for program in lumivane lumivane-capture; do
    description=$(file -b "$root/usr/games/$program")
    [[ $description == ELF*", stripped"* ]] || fail "$program is not a stripped program: $description"
done
cmp -s "$build/lumivane.dat" "$root/usr/share/games/lumivane/lumivane.dat" || fail "the packaged picture differs"
for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/lumivane.png
    [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "icon $size: $(file -b "$icon")"
    cmp -s "$icon" "$build/icons/lumivane-$size.png" || fail "icon $size is not the build's"
done
# Sharp icons hold only colours of the frame they are cut from: no blend of two pixels.
colours() { convert "$1" -unique-colors -depth 8 txt:- | grep -Eo '#[0-9A-F]{6}' | sort -u; }
colours "$build/icons/frame-830.png" >frame-colours.txt
for size in 16 32 48 64 128 256; do
    blended=$(colours "$build/icons/lumivane-$size.png" | comm -23 - frame-colours.txt | wc -l)
    [ "$blended" -eq 0 ] || fail "icon $size has $blended colours that are not the frame's"
done
passed "the layout of a game, $(wc -l <<<"$actual") files, the programs stripped"

# The version reaches every place that shows one.
help=$("$root/usr/games/lumivane-capture" --help | head -n1)
[[ $help == "lumivane-capture $version,"* ]] || fail "--help begins '$help'"
for page in man6/lumivane.6.gz man1/lumivane-capture.1.gz; do
    zcat "$root/usr/share/man/$page" | head -n1 | grep -Fq "\"Lumivane $version\"" || fail "$page: $(zcat "$root/usr/share/man/$page" | head -n1)"
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    fi
done
zcat "$root/usr/share/doc/lumivane/changelog.gz" | head -n1 | grep -Fq "lumivane ($version)" || fail "the changelog does not begin with $version"
metainfo=$root/usr/share/metainfo/invalid.lumivane.Lumivane.metainfo.xml
grep -Fq "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
passed "version $version in the package, --help, the manual pages, the changelog and the metadata"

# Debian's own checks.
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges')
grep -Eq '^[EW]: ' <<<"$lintian_out" && fail "lintian: $lintian_out"
entry=$root/usr/share/applications/lumivane.desktop
desktop-file-validate "$entry" >validate.txt 2>&1 || fail "desktop-file-validate: $(cat validate.txt)"
appstreamcli validate --no-net "$metainfo" >appstream.txt 2>&1 || fail "appstreamcli: $(cat appstream.txt)"
for element in summary description screenshot; do
    grep -q "<$element[ >]" "$metainfo" || fail "the metadata has no <$element>"
done
passed "lintian, desktop-file-validate and appstreamcli pass"

# The desktop entry as a menu starts it.
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Terminal)" = false ] || fail "Terminal=$(key Terminal)"
[[ ";$(key Categories)" == *";Game;"* ]] || fail "Categories=$(key Categories) has no Game"
[ "$(key Icon)" = lumivane ] || fail "Icon=$(key Icon)"
path=$(key Path)
[ -f "$root$path/lumivane.dat" ] || fail "Path=$path does not hold the picture"
# The Exec line's words, its field codes dropped, its program moved under the root.
read -r -a exec_words <<<"$(key Exec | sed 's/%[a-zA-Z]//g')"
[ -x "$root${exec_words[0]}" ] || fail "Exec=$(key Exec) is not a packaged program"
exec_words[0]=$root${exec_words[0]}
status=1
if cd "$root$path"; then
    as_user "${exec_words[@]}" >"$work/out.txt" 2>"$work/err.txt" &
    escape_intro $! "the desktop entry's Exec in its Path"
    status=$?
fi
[ $status -eq 0 ] || fail "the desktop entry's Exec: exit code $status: $(cat "$work/out.txt" "$work/err.txt")"
passed "Exec=$(key Exec) in Path=$path plays and ends with Esc"

# The packaged recorder in the packaged picture's folder, writing where an ordinary user may.
mkdir -m 777 "$work/frames"
as_user "$root/usr/games/lumivane-capture" --esc-after 100 --frame 120 "$work/frames/packaged.png" \
    >/dev/null 2>"$work/err.txt" || fail "the packaged recorder: $(cat "$work/err.txt")"
(cd "$build" && ./lumivane-capture --esc-after 100 --frame 120 "$work/frames/built.png" 2>/dev/null) ||
    fail "the build's recorder"
cmp -s "$work/frames/packaged.png" "$work/frames/built.png" ||
    fail "the packaged recorder's frame 120 differs from the build's"
passed "the packaged recorder's frame 120 is the build's"

[ $failures -eq 0 ] && echo "ok: the package unpacks, checks and plays"
[ $failures -eq 0 ]

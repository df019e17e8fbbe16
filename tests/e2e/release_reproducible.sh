#!/usr/bin/env bash
# The release is the same bytes from any clean clone: `--target release` in the suite's build and
# in a second clone of the same sources, in another folder and on another kind of filesystem
# (tmpfs where the suite's build is on disk, disk where it is on tmpfs), configured with the
# tests left out, write the same files, byte for byte. SHA256SUMS checks, every zip entry is
# dated by the last commit, and no file, nor any file inside a zip or a package, names either
# folder. The second build makes only what the release needs.
set -u
src=$1 build=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --build "$build" --target release >"$build/release-test.txt" 2>&1 ||
    { tail -n 30 "$build/release-test.txt"; exit 1; }
first=$build/release
(cd "$first" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check in $first"
grep -F 'Left out of the release' "$build/release-test.txt"

# The second clone, on the other kind of filesystem: the committed sources, with the changes to
# them not yet committed and the new files, so that a tree being worked on compares like for
# like. Its HEAD is the same commit, so its date is the same.
if [ "$(stat -f -c %T "$build")" = tmpfs ]; then base=/var/tmp; else base=/dev/shm; fi
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/lumivane-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
clone=$work/second-clone
git clone -q --no-hardlinks "$src" "$clone" || exit 1
git -C "$clone" checkout -q "$(git -C "$src" rev-parse HEAD)" || exit 1
git -C "$src" diff HEAD --binary | git -C "$clone" apply --allow-empty || fail "the uncommitted changes do not apply"
git -C "$src" ls-files -z --others --exclude-standard |
    tar -C "$src" --null -T - -cf - | tar -C "$clone" -xf -
jobs=$(nproc); [ "$jobs" -le 6 ] || jobs=6
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
second_build=$clone/out
cmake -S "$clone" -B "$second_build" -DCMAKE_BUILD_TYPE="$type" -DLUMIVANE_TESTS=OFF \
    -DLUMIVANE_ARM64_JOBS="$jobs" >"$work/second.txt" 2>&1 &&
    cmake --build "$second_build" --target release -j"$jobs" >>"$work/second.txt" 2>&1 ||
    { tail -n 30 "$work/second.txt"; exit 1; }
second=$second_build/release
echo "ok: the second clone in $(stat -f -c %T "$work") $clone, the suite's build in $(stat -f -c %T "$build")"

# The same files, the same bytes.
names=$(ls "$first" | paste -sd' ')
[ "$names" = "$(ls "$second" | paste -sd' ')" ] || fail "the releases hold '$names' and '$(ls "$second" | paste -sd' ')'"
for name in $names; do
    cmp -s "$first/$name" "$second/$name" || fail "$name differs between the two builds"
done
[ $failures -eq 0 ] && echo "ok: the same bytes: $names"

# Every zip entry dated by the last commit (a zip keeps even seconds, in UTC here).
epoch=$(git -C "$src" log -1 --format=%ct)
for zip in "$first"/*.zip; do
    dates=$(zipinfo -T "$zip" | awk '/^[-d]/ { print $7 }' | sort -u | paste -sd' ')
    expected="$(TZ=UTC0 date -d @"$epoch" +%Y%m%d.%H%M%S) $(TZ=UTC0 date -d @$((epoch + 1)) +%Y%m%d.%H%M%S) $(TZ=UTC0 date -d @$((epoch - 1)) +%Y%m%d.%H%M%S)"
    [[ " $expected " == *" $dates "* ]] || fail "$(basename "$zip") is dated $dates, the last commit $epoch ($expected)"
    modes=$(zipinfo "$zip" | awk '/^[-d]/ { print $1 }' | sort -u | paste -sd' ')
    [ "$modes" = "-rw-r--r--" ] || fail "$(basename "$zip") has modes $modes"
done

# Neither folder inside any file, unpacked as far as it goes.
unpacked=$work/unpacked
for file in "$first"/*; do
    name=$(basename "$file")
    mkdir -p "$unpacked/$name"
    case $name in
        *.zip) (cd "$unpacked/$name" && unzip -q "$file") || fail "$name does not unzip" ;;
        *.deb) dpkg-deb -R "$file" "$unpacked/$name/root" || fail "$name does not unpack" ;;
        *) cp "$file" "$unpacked/$name/" ;;
    esac
done
find "$unpacked" -name '*.gz' -exec gzip -dk {} +
for folder in "$src" "$build" "$clone"; do
    found=$(grep -rlF "$folder" "$unpacked" | sed "s|^$unpacked/||" | paste -sd' ')
    [ -z "$found" ] || fail "$folder is named in $found"
done
files=$(find "$unpacked" -type f | wc -l)
[ $failures -eq 0 ] && echo "ok: no build or source folder in $files files, inside the zips and packages too"
[ $failures -eq 0 ]

#!/usr/bin/env bash
# The core folders include nothing but the freestanding integer headers and the project's own
# headers, and choose nothing by preprocessor conditions: the same sources build for DOS.
set -u
src=$1
status=0
for folder in driver raster object3d object3d/real object3d/fixed text palette; do
    while IFS= read -r line; do
        file=${line%%:*}
        include=$(sed -E 's/^[^#]*#[[:space:]]*include[[:space:]]*//' <<<"${line#*:*:}")
        case "$include" in
            '<stdint.h>'|'<stddef.h>') ;;
            \"*\")
                header=${include//\"/}
                if [ ! -f "$src/$header" ] && [ ! -f "$(dirname "$file")/$header" ] && [ "$header" != target_inline.h ]; then
                    echo "$file: includes $include, which is not a project header"; status=1
                fi ;;
            *) echo "$file: includes $include, which a freestanding build does not have"; status=1 ;;
        esac
    done < <(grep -Hn -E '^[[:space:]]*#[[:space:]]*include' "$src/$folder"/*.cpp "$src/$folder"/*.h 2>/dev/null)
    if grep -Hn -E '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b' "$src/$folder"/*.cpp "$src/$folder"/*.h 2>/dev/null; then
        echo "preprocessor conditions in the core folder $folder"; status=1
    fi
done
# A project header the core includes must itself be core or the platform header.
for header in $(grep -ho -E '#include "[^"]+"' "$src"/{driver,raster,object3d,object3d/real,object3d/fixed,text,palette}/*.{cpp,h} 2>/dev/null | sed 's/#include "//;s/"//' | sort -u); do
    case "$header" in
        driver/*|raster/*|object3d/*|text/*|palette/*|platform/platform.h) ;;
        *) echo "the core includes $header, outside the core"; status=1 ;;
    esac
done
[ $status -eq 0 ] && echo "core includes only freestanding and core headers"
exit $status

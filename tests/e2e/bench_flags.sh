#!/usr/bin/env bash
# lumivane-bench takes Google Benchmark's own flags as any Google Benchmark program does: JSON
# and CSV stay exactly what their readers expect, the console format gets the ratio table after
# it, --benchmark_out writes the file as well, and an unknown flag is refused.
set -u
build=$(cd "$2" && pwd)
bench=$build/bench/lumivane-bench
[ -x "$bench" ] || { echo "skipped: lumivane-bench is not built (no Google Benchmark)"; exit 77; }
cd "$build" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
quick=(--benchmark_filter='Floor|Window/ConvertFrame' --benchmark_min_time=0.01)

"$bench" "${quick[@]}" --benchmark_format=json >"$out/json" 2>"$out/err" || fail "json: exit $?: $(cat "$out/err")"
# is_json FILE: one JSON object with the two benchmarks' results, and nothing after it.
is_json() {
    [ "$(head -c 1 "$1")" = "{" ] && [ "$(tail -n1 "$1")" = "}" ] &&
        [ "$(grep -c '"name": "Floor/TwoScreenCopies",' "$1")" -eq 1 ] &&
        [ "$(grep -c '"name": "Window/ConvertFrame",' "$1")" -eq 1 ]
}
is_json "$out/json" || fail "json: not the JSON of the two benchmarks alone: $(cat "$out/json")"

"$bench" "${quick[@]}" --benchmark_format=csv >"$out/csv" 2>"$out/err" || fail "csv: exit $?"
head -n1 "$out/csv" | grep -q '^name,iterations,real_time' || fail "csv: first line '$(head -n1 "$out/csv")'"
[ "$(grep -c '^"Floor/TwoScreenCopies",' "$out/csv")" -eq 1 ] && ! grep -q 'x floor' "$out/csv" ||
    fail "csv: $(cat "$out/csv")"

"$bench" "${quick[@]}" --benchmark_format=console --benchmark_out="$out/file.json" \
    --benchmark_out_format=json >"$out/console" 2>"$out/err" || fail "console: exit $?"
grep -q '^Floor/TwoScreenCopies ' "$out/console" && grep -q 'x floor' "$out/console" &&
    grep -q '^window: 64000 indices to RGBA .* us' "$out/console" ||
    fail "console: no results and ratio table: $(cat "$out/console")"
is_json "$out/file.json" || fail "--benchmark_out: not the JSON of the two benchmarks"

"$bench" --benchmark_no_such_flag >"$out/console" 2>"$out/err"
status=$?
[ $status -ne 0 ] && grep -q 'no_such_flag' "$out/err" || fail "an unknown flag: exit $status: $(cat "$out/err")"

[ $failures -eq 0 ] && echo "ok: json, csv, console with its table, --benchmark_out, an unknown flag refused"
[ $failures -eq 0 ]

#!/bin/bash
# lumivane.com under DOSBox, started from a batch file as a user starts it: Esc, an extended
# key and Ctrl-Break typed ahead, a missing, short, empty or read-only picture, too little
# memory, and a display that is no VGA. Each case checks the exit code, what the screen shows
# and what went to standard output (redirected to a file, so the sign-off lines must still land
# on the screen), and that no keystroke is left for the DOS prompt.
set -u
src=$1
build=$2
source "$src/tests/dos/dosbox.sh"

work=$(mktemp -d)
cleanup() {
  chattr -i "$work"/*/LUMIVANE.DAT 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

# The three lines the program signs off with, as it holds them.
mapfile -t sign_off < <(sed -n '/SignOffLines\[3\] = {/,/};/p' "$src/driver/program.cpp" |
  grep -o '"[^"]*"' | tr -d '"')
[ ${#sign_off[@]} -eq 3 ] || { echo "cannot find the sign-off lines in driver/program.cpp"; exit 1; }

# The one line with which the intro refuses a display that has no mode 13h.
no_vga_line="Lumivane needs a VGA or an MCGA."

# name | machine | set-up | commands (lines split by ";") | expected exit code | check of the
# results. Keys typed behind the one that ends the run would reach the DOS prompt if left.
cases=(
  "esc|vgaonly|keep|KEYS 011B;LUMIVANE > OUT.TXT|0|signed_off"
  "extended_esc|vgaonly|keep|KEYS 1B00;LUMIVANE > OUT.TXT|0|signed_off"
  "extended_then_esc|vgaonly|keep|KEYS 3B00 1C0D 011B;LUMIVANE > OUT.TXT|0|signed_off"
  "break|vgaonly|keep|KEYS 0000;LUMIVANE > OUT.TXT|255|broke_off"
  "esc_then_break|vgaonly|keep|KEYS 011B 0000;LUMIVANE > OUT.TXT|0|signed_off"
  "keys_behind_esc|vgaonly|keep|KEYS 011B 1E61 1E61 1E61 1E61 1E61;LUMIVANE > OUT.TXT|0|signed_off"
  "keys_behind_break|vgaonly|keep|KEYS 0000 011B 1E61 1E61;LUMIVANE > OUT.TXT|255|broke_off"
  "no_picture|vgaonly|remove|LUMIVANE > OUT.TXT|2|reported"
  "short_picture|vgaonly|short|LUMIVANE > OUT.TXT|100|reported"
  "empty_picture|vgaonly|empty|LUMIVANE > OUT.TXT|100|reported"
  "read_only_picture|vgaonly|read_only|KEYS 011B;LUMIVANE > OUT.TXT|0|signed_off"
  "memory_short|vgaonly|keep|HOG LUMIVANE.COM > OUT.TXT|203|reported"
  "svga|svga_s3|keep|KEYS 011B;LUMIVANE > OUT.TXT|0|signed_off"
  "ega|ega|keep|SCREEN;REN SCREEN.TXT BEFORE.TXT;LUMIVANE > OUT.TXT|1|refused"
  "cga|cga|keep|SCREEN;REN SCREEN.TXT BEFORE.TXT;LUMIVANE > OUT.TXT|1|refused"
  "hercules|hercules|keep|SCREEN;REN SCREEN.TXT BEFORE.TXT;LUMIVANE > OUT.TXT|1|refused"
)

set_up() {
  local folder=$1 how=$2
  mkdir -p "$folder"
  cp "$build/lumivane.com" "$folder/LUMIVANE.COM"
  cp "$build/lumivane.dat" "$folder/LUMIVANE.DAT"
  cp "$build"/dos/{KEYS,SCREEN,HOG,KEYSLEFT}.COM "$folder/"
  case $how in
    remove) rm "$folder/LUMIVANE.DAT" ;;
    short) truncate -s 57599 "$folder/LUMIVANE.DAT" ;;
    empty) truncate -s 0 "$folder/LUMIVANE.DAT" ;;
    read_only)
      chmod a-w "$folder/LUMIVANE.DAT"
      # Permissions do not stop root; an immutable file stops everyone, where it can be had.
      chattr +i "$folder/LUMIVANE.DAT" 2>/dev/null
      [ -w "$folder/LUMIVANE.DAT" ] && echo "note: the picture stays writable for this user" ;;
  esac
}

# Rows 1-3 of the text screen hold the sign-off lines, the rest is blank, standard output
# got nothing.
signed_off() {
  local folder=$1 row=0 line expected
  while IFS= read -r line; do
    line=${line%$'\r'}
    expected=""
    [ $row -lt 3 ] && expected=${sign_off[$row]}
    [ "$line" = "$(printf '%-80s' "$expected")" ] || { echo "screen row $row: '$line'"; return 1; }
    row=$((row + 1))
  done < "$folder/SCREEN.TXT"
  [ $row -eq 25 ] || { echo "$row screen rows"; return 1; }
  [ ! -s "$folder/OUT.TXT" ] || { echo "standard output: $(cat "$folder/OUT.TXT")"; return 1; }
}

# "^C" at the top left of the graphics screen, nothing on standard output.
broke_off() {
  local folder=$1
  head -c 2 "$folder/SCREEN.TXT" | grep -qx '\^C' || { echo "screen: $(head -1 "$folder/SCREEN.TXT")"; return 1; }
  [ ! -s "$folder/OUT.TXT" ] || { echo "standard output: $(cat "$folder/OUT.TXT")"; return 1; }
}

# The refusal's one line on standard output, and the screen as it was before: the mode was
# never switched.
refused() {
  local folder=$1
  [ "$(cat "$folder/OUT.TXT")" = "$no_vga_line"$'\r' ] || { echo "standard output: $(od -c "$folder/OUT.TXT" | head -3)"; return 1; }
  cmp -s "$folder/BEFORE.TXT" "$folder/SCREEN.TXT" || { echo "the screen changed: $(head -c 80 "$folder/SCREEN.TXT")"; return 1; }
}

# Exactly the run-time error report, with the exit code as its number.
reported() {
  local folder=$1 code=$2
  local pattern
  pattern=$(printf '^Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r$' "$code")
  [ "$(wc -l < "$folder/OUT.TXT")" -eq 1 ] && grep -Eq "$pattern" "$folder/OUT.TXT" ||
    { echo "standard output: $(od -c "$folder/OUT.TXT" | head -3)"; return 1; }
}

for entry in "${cases[@]}"; do
  IFS='|' read -r name machine how commands code check <<< "$entry"
  set_up "$work/$name" "$how"
  dos_batch "$work/$name" "${commands//;/$'\n'}" "SCREEN" "KEYSLEFT"
  DOS_MACHINE=$machine dos_run "$work/$name" 60 &
done
wait

for entry in "${cases[@]}"; do
  IFS='|' read -r name machine how commands code check <<< "$entry"
  folder=$work/$name
  got=$(dos_code "$folder")
  if [ "$got" != "$code" ]; then
    fail "$name" "exit code $got, expected $code"
    continue
  fi
  message=$("$check" "$folder" "$code") || fail "$name" "$message"
  left=$(tr -d '\r\n' < "$folder/KEYSLEFT.TXT" 2>/dev/null)
  [ "$left" = 00 ] || fail "$name" "keystrokes left for the prompt: ${left:-not counted}"
done
[ "$failures" -eq 0 ] && echo "all ${#cases[@]} DOS runs as expected"
[ "$failures" -eq 0 ]

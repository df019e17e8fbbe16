#!/bin/bash
# lumivane.com runs on a 386 or 486 without a coprocessor: its code, disassembled as the 16-bit
# code it is from the ELF image the .COM is copied from, holds no x87 instruction, that is none
# whose opcode, after any prefixes, is D8 to DF or the FWAIT 9B.
set -u
src=$1
build=$2
elf=$build/dos/obj/lumivane.elf
[ -f "$elf" ] || { echo "$elf is missing; build the dos target"; exit 1; }
# The .COM must be that image's stored bytes, or the check would look at the wrong code.
objcopy -O binary "$elf" "$build/dos/obj/no_x87_check.com"
cmp -s "$build/dos/obj/no_x87_check.com" "$build/lumivane.com" ||
  { echo "lumivane.com is not the stored bytes of $elf"; exit 1; }
rm -f "$build/dos/obj/no_x87_check.com"

objdump -d -w -m i8086 "$elf" | awk -F'\t' '
  NF >= 3 && $1 ~ /^ *[0-9a-f]+:$/ {
    ++instructions
    n = split($2, b, " ")
    for (i = 1; i <= n; ++i) if (b[i] !~ /^(26|2e|36|3e|64|65|66|67|f0|f2|f3)$/) break
    if (i <= n && (b[i] ~ /^d[89a-f]$/ || b[i] == "9b")) { ++x87; print "x87 instruction: " $1 " " $3 }
  }
  END {
    # A disassembly that found next to nothing would prove nothing.
    if (instructions < 1000) { print "only " instructions + 0 " instructions disassembled"; exit 1 }
    printf "%d instructions, %d of them x87\n", instructions, x87
    exit x87 > 0
  }'

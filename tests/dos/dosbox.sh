# Runs DOS programs under DOSBox with no display or sound, for the end-to-end tests. Source it.
# Each run has a folder of its own, mounted as C: and made current, holding the programs and a
# RUN.BAT; DOSBox runs the batch and quits. Files that DOS programs create appear on the host
# in capitals.

# The emulated machine: a plain VGA unless DOS_MACHINE names another display, the interpreting
# core, a fixed speed; nothing in the programs under test depends on the speed, the fixed
# figure only keeps runs alike.
DOS_CYCLES=${DOS_CYCLES:-fixed 20000000}

# dos_batch FOLDER COMMANDS [AFTER...]: RUN.BAT runs COMMANDS (lines), writes the exit code of
# the last to CODE.TXT, then runs the AFTER commands. DOSBox does not expand %errorlevel%, and a redirection on an
# "if" line happens even when the test fails, so the code is found by a chain of
# "if errorlevel N goto" from 255 down, one label per code.
dos_batch() {
  local folder=$1 commands=$2 command n
  shift 2
  {
    echo "@echo off"
    echo "$commands"
    for n in $(seq 255 -1 0); do echo "if errorlevel $n goto code$n"; done
    for n in $(seq 255 -1 0); do printf ':code%d\necho %d>CODE.TXT\ngoto after\n' "$n" "$n"; done
    echo ":after"
    for command in "$@"; do echo "$command"; done
  } | sed 's/$/\r/' > "$folder/RUN.BAT"
}

# dos_run FOLDER [SECONDS]: runs RUN.BAT of FOLDER in a fresh DOSBox, killed after SECONDS
# (60 unless told). The configuration, DOSBox's home and its log go beside the folder.
dos_run() {
  local folder=$1 limit=${2:-60}
  mkdir -p "$folder.home"
  cat > "$folder.conf" <<CONF
[dosbox]
machine=${DOS_MACHINE:-vgaonly}
memsize=16
[dos]
xms=false
ems=false
umb=false
[cpu]
core=normal
cputype=auto
cycles=$DOS_CYCLES
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$folder"
c:
call RUN.BAT
exit
CONF
  HOME="$folder.home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout "$limit" dosbox -conf "$folder.conf" > "$folder.log" 2>&1
}

# dos_code FOLDER: the exit code RUN.BAT recorded, or "none".
dos_code() {
  if [ -f "$1/CODE.TXT" ]; then tr -d '\r\n ' < "$1/CODE.TXT"; else echo none; fi
}

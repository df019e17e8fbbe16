#!/usr/bin/env bash
# The window program with its standard input, output or error closed or full (/dev/full): it
# never hangs, crashes or writes where it should not. Without a picture it stops at once with
# exit code 2 whatever is closed (a closed standard output once let the X connection take
# descriptor 1, the report went into it, and the program waited for the display for ever);
# with one it plays, Esc ends it, and sign-off lines that cannot be written are run-time error
# 101. No case leaves anything in the folder.
set -u
src=$1 build=$2
. "$src/tests/lib/xvfb.sh"
start_xvfb
enter_scratch_folder
report='^Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\.\r$'
folder_state() { find . -mindepth 1 -printf '%p %s %T@\n' | sort; }

# Redirections of each case; out.txt and err.txt take what is not closed or full.
NO_PICTURE_CASES=(
    "standard output closed|>&- 2>err.txt"
    "standard output full|>/dev/full 2>err.txt"
    "standard error closed|>out.txt 2>&-"
    "standard error full|>out.txt 2>/dev/full"
    "standard input closed|<&- >out.txt 2>err.txt"
    "all three closed|<&- >&- 2>&-"
)
for entry in "${NO_PICTURE_CASES[@]}"; do
    name="no picture, ${entry%%|*}" redirections=${entry#*|}
    rm -f out.txt err.txt
    before=$(folder_state)
    start=$SECONDS
    eval "timeout 20 \"\$build/lumivane\" $redirections"
    status=$?
    [ $status -eq 2 ] || fail "$name: exit code $status, want 2 (124: it hung)"
    [ $((SECONDS - start)) -le 5 ] || fail "$name: took $((SECONDS - start)) s"
    case $redirections in *">out.txt"*)
        grep -Eq "$(printf "$report" 2)" out.txt || fail "$name: standard output '$(cat -A out.txt)'" ;;
    esac
    case $redirections in *"2>err.txt"*)
        [ ! -s err.txt ] || fail "$name: standard error '$(cat err.txt)'" ;;
    esac
    rm -f out.txt err.txt
    [ "$(folder_state)" = "$before" ] || fail "$name: the folder changed: $(folder_state)"
    echo "ok: $name -> $status"
done

cp "$build/lumivane.dat" .
# name|redirections|exit code after Esc. Without a terminal the sign-off lines go to standard
# error; a full one cannot take them.
PLAYING_CASES=(
    "standard output closed|>&- 2>err.txt|0"
    "standard output full|>/dev/full 2>err.txt|0"
    "standard error closed|>out.txt 2>&-|0"
    "standard error full|>out.txt 2>/dev/full|101"
    "standard input closed|<&- >out.txt 2>err.txt|0"
)
for entry in "${PLAYING_CASES[@]}"; do
    IFS='|' read -r what redirections code <<<"$entry"
    name="playing, $what"
    rm -f out.txt err.txt
    eval "setsid \"\$build/lumivane\" $redirections &"
    escape_intro $! "$name"
    status=$?
    [ $status -eq "$code" ] || fail "$name: exit code $status, want $code"
    if [ "$code" -eq 101 ]; then
        grep -Eq "$(printf "$report" 101)" out.txt || fail "$name: standard output '$(cat -A out.txt)'"
    fi
    case $redirections in *"2>err.txt"*)
        [ "$(tr -d '\r' <err.txt | awk '{ print length($0) }' | paste -sd' ')" = "47 45 21" ] ||
            fail "$name: standard error '$(cat err.txt)'" ;;
    esac
    rm -f out.txt err.txt
    [ "$(ls)" = lumivane.dat ] || fail "$name: the folder holds $(ls | paste -sd' ')"
    echo "ok: $name -> $status"
done

[ $failures -eq 0 ]

#!/bin/sh
# Starts the real program on a virtual X display with a fresh data location, waits for the main
# menu, ends it with its end key (F6, the end button's key), and checks the log's start and end
# records and the automatic backup. Exit 77 (skipped) when xvfb-run or xdotool is missing.
set -u
program=$1
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM

xvfb-run -a sh -c '
    "$1" &
    pid=$!
    wid=""
    i=0
    while [ $i -lt 200 ] && [ -z "$wid" ]; do
        wid=$(xdotool search --name "^メインメニュー\$" 2>/dev/null | head -n 1)
        [ -z "$wid" ] && sleep 0.1
        i=$((i + 1))
    done
    if [ -z "$wid" ]; then
        echo "the main menu did not appear"
        kill "$pid"
        exit 3
    fi
    sleep 0.5
    xdotool windowfocus --sync "$wid"
    xdotool key F6
    i=0
    while kill -0 "$pid" 2>/dev/null; do
        i=$((i + 1))
        if [ $i -gt 100 ]; then
            echo "the program did not end"
            kill "$pid"
            exit 4
        fi
        sleep 0.1
    done
    wait "$pid"
' sh "$program"
rc=$?
[ $rc -eq 0 ] || { echo "program run failed: $rc"; exit 1; }

folder="$XDG_DATA_HOME/Ardo/Kyuyo"
log=$(iconv -f CP932 -t UTF-8 "$folder/kyuyo.log") || { echo "no log"; exit 1; }
echo "$log"
echo "$log" | grep -q "プログラム起動 \[From_Load\] Step:3_0" || { echo "no start record"; exit 1; }
echo "$log" | tail -n 1 | grep -q "プログラム終了 \[Form_Unload\] Step:1_0" || { echo "no end record"; exit 1; }
count=$(ls "$folder/Data/一般の事業" 2>/dev/null | grep -c '^T_00[1-8]\.txt$')
[ "$count" -eq 8 ] || { echo "automatic backup has $count files"; exit 1; }
head -c 4 "$folder/Data/一般の事業/T_001.txt" | grep -q '"01"' || { echo "backup of the wrong company"; exit 1; }
echo "ok"

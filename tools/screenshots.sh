#!/usr/bin/env bash
# Makes the README's pictures with the window host: settings written into a fresh data folder
# (a saved reading position, chapter states, a pop-up asked for), then the game starts there
# (or --chapter 1 opens the first chapter), a script goes where the picture is, and
# --screenshot takes it. Run from a built tree: tools/screenshots.sh [build folder].
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

shoot() {  # story item, line, file, seconds
  rm -rf "$data"/*
  "$build/app/amourette" --headless --data-dir "$data" --chapter 1 --script /dev/null >/dev/null 2>&1
  sqlite3 "$data/settings.db" \
    "insert or replace into settings values('currentStoryItem', $1);
     insert or replace into settings values('currentLine', $2);"
  tests/sdl/with_display.sh "$build/app/amourette" --data-dir "$data" --chapter 1 \
    --screenshot "$out/$3" --after "$4" >/dev/null 2>&1
  echo "wrote $out/$3"
}

# A returning player's start (the settings made by a first run): the loading screen, the main
# menu, its like-us panel.
start() {  # script, file, seconds, SQL after the settings written (more rows, a change)
  rm -rf "$data"/*
  "$build/app/amourette" --headless --data-dir "$data" --chapter 1 --script /dev/null >/dev/null 2>&1
  # The window's consent question was answered at the first start too.
  sqlite3 "$data/settings.db" "insert or replace into settings values ('isAppStarted', 1),
    ('DesktopConsentPersonalizedAds', 'true') $4;"
  printf "$1" >"$data/start.txt"
  tests/sdl/with_display.sh "$build/app/amourette" --data-dir "$data" --script "$data/start.txt" \
    --virtual-clock --screenshot "$out/$2" --after "$3" >/dev/null 2>&1
  echo "wrote $out/$2"
}

start 'wait 1\n' loading.png 0.1 ""
start 'wait 2\n' main-menu.png 1.5 ""
start 'wait 1\ntap Canvas/MainMenu/ButtonLikeUs\nwait 1\n' like-us.png 1.9 ""
# The window's native side: the rewarded video's stand-in for chapter 2, which waits, and the
# consent question of a start that has no answer kept.
start 'wait 2\ntap Canvas/MainMenu/ButtonPlay\nwait 2\ntap "Chapter 2"\nwait 2\n' \
  reward-stand-in.png 5.5 ", ('ChapterStatus_1', 1)"
start 'wait 3\n' consent-question.png 2 \
  "; delete from settings where key = 'DesktopConsentPersonalizedAds'"
shoot 1 0 stage-speaker.png 3
shoot 2 1 hair-and-clothes.png 4

# The main menu's chapter row, reached from the story with Home and Play.
row() {  # settings (SQL values rows), file
  rm -rf "$data"/*
  "$build/app/amourette" --headless --data-dir "$data" --chapter 1 --script /dev/null >/dev/null 2>&1
  sqlite3 "$data/settings.db" "insert or replace into settings values ('isAppStarted', 1), $1;"
  printf 'wait 1\ntap Canvas/Panel/Home\nwait 1\ntap Canvas/MainMenu/ButtonPlay\nwait 2\n' \
    >"$data/to-the-row.txt"
  tests/sdl/with_display.sh "$build/app/amourette" --data-dir "$data" --chapter 1 \
    --script "$data/to-the-row.txt" --virtual-clock --screenshot "$out/$2" --after 4 \
    >/dev/null 2>&1
  echo "wrote $out/$2"
}

# Chapter 2 ten minutes into a 25-minute wait, chapter 3 closed.
began=$(date -d "@$(($(date +%s) - 600))" '+%Y-%m-%d %H:%M:%S %z')
row "('ChapterStatus_1', 1), ('ChapterStatus_2', 2), ('Notify_Duration_Chapter_2', 1500),
     ('Notify_Time_Chapter_2', '$began')" chapter-row-waiting.png
# Every chapter open: the last one, and the promotion after the story's end.
open_all=""
for i in 0 1 2 3 4 5 6 7 8 9; do open_all+="${open_all:+, }('ChapterStatus_$i', 0)"; done
row "$open_all" chapter-row-open.png

# The main menu's own screens, reached from the story with Home by a player who has started
# before (the first start opens the language screen instead).
menu() {  # settings (SQL values rows), commands after Home (one a line), file
  rm -rf "$data"/*
  "$build/app/amourette" --headless --data-dir "$data" --chapter 1 --script /dev/null >/dev/null 2>&1
  sqlite3 "$data/settings.db" "insert or replace into settings values ('isAppStarted', 1) $1;"
  printf 'wait 1\ntap Canvas/Panel/Home\nwait 1\n%b\nwait 5\n' "$2" >"$data/to-the-menu.txt"
  tests/sdl/with_display.sh "$build/app/amourette" --data-dir "$data" --chapter 1 \
    --script "$data/to-the-menu.txt" --virtual-clock --screenshot "$out/$3" --after 4 \
    >/dev/null 2>&1
  echo "wrote $out/$3"
}

menu "" 'tap Canvas/MainMenu/ButtonOptions' options.png
menu ", ('ShowPopUpUpdate', 1)" '' pop-up-new-chapter.png

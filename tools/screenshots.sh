#!/usr/bin/env bash
# Makes the README's pictures of the story stage with the window host: a saved reading position
# is written into a fresh data folder, then --chapter 1 opens the chapter there and
# --screenshot takes the picture. Run from a built tree: tools/screenshots.sh [build folder].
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

shoot 1 0 stage-speaker.png 3
shoot 2 1 hair-and-clothes.png 4

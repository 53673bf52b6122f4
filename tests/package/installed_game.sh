#!/usr/bin/env bash
# Runs the game installed under a prefix (PREFIX/bin/amourette): headless on its bundled story,
# `amourette check` and `amourette map`, from another folder, so that only what was installed
# is used. Also checks the AppStream metainfo and desktop entry, the icons and the manual page.
# Usage: tests/package/installed_game.sh PREFIX
set -euo pipefail
prefix=$(realpath "$1")
game=$prefix/bin/amourette
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "installed game: $*" >&2; failed=1; }

out=$(printf 'wait 3\nscene\ndump\nquit\n' |
  "$game" --headless --data-dir "$work/data" --chapter 1 2>"$work/err") || fail "headless play exited $?"
grep -q '^scene scene_1 ' <<<"$out" || fail "headless play is not in scene_1: $out"
grep -q 'TexBox/Text \[text "' <<<"$out" || fail "headless play shows no line: $out"
grep -q '\[error\]' "$work/err" && fail "headless play logged errors: $(grep '\[error\]' "$work/err" | head -3)"

out=$("$game" check) || fail "check exited $?: $out"
grep -q '^story is clean: ' <<<"$out" || fail "check: $out"

"$game" map -o "$work/map.svg" >/dev/null || fail "map exited $?"
grep -q 'class="node scene' "$work/map.svg" || fail "the map has no scene"

# Alone, without its resources, the binary says where it looked.
mkdir -p "$work/alone" && cp "$game" "$work/alone/"
if "$work/alone/amourette" check >/dev/null 2>"$work/err"; then fail "a lone binary ran"; fi
grep -q "the game's resources are missing" "$work/err" || fail "lone binary: $(cat "$work/err")"

appstreamcli validate-tree --no-net "$prefix" >"$work/appstream" 2>&1 ||
  fail "appstreamcli: $(cat "$work/appstream")"
warnings=$(zcat "$prefix/share/man/man6/amourette.6.gz" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"
for size in 16x16 48x48 256x256 512x512 scalable; do
  ls "$prefix/share/icons/hicolor/$size/apps/org.amourette.Amourette."* >/dev/null 2>&1 ||
    fail "no $size icon"
done

[ "$failed" = 0 ] && echo "installed game runs: $prefix"
exit "$failed"

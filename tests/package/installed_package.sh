#!/usr/bin/env bash
# Unpacks the Debian package into a temporary root, checks the dependencies it declares and
# runs the game installed there (installed_game.sh).
# Usage: tests/package/installed_package.sh PACKAGE.deb
set -euo pipefail
here=$(dirname "$(realpath "$0")")
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libgvc6 libsqlite3-0 libpugixml1v5 libfribidi0; do
  if [[ "$depends" != *"$lib"* ]]; then
    echo "installed package: Depends does not name $lib: $depends" >&2
    exit 1
  fi
done
dpkg-deb -x "$deb" "$root"
"$here/installed_game.sh" "$root/usr"

#!/usr/bin/env bash
# Set up, build and start the game on its bundled story: in a window where a display exists,
# otherwise as text at a terminal, or headless reading commands when the input is no terminal.
# With --web: build the browser version and serve it on this machine (--port N, default 8080;
# 0 takes a free one).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  port=8080
  if [ "${2:-}" = "--port" ] && [ -n "${3:-}" ]; then port=$3; fi
  scripts/build-web web
  exec node web/tools/serve.mjs build-web/site "$port"
fi
scripts/setup
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/amourette-ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMOURETTE_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)" --target amourette
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && build/app/amourette --has-window 2>/dev/null; then
  exec build/app/amourette "$@"
fi
# A script, or asking for the command language by name, keeps it.
if [ -t 0 ] && [[ " $* " != *" --script "* && " $* " != *" --script="* && " $* " != *" --headless "* ]]; then
  exec build/app/amourette --text "$@"
fi
exec build/app/amourette --headless "$@"

#!/usr/bin/env bash
# Runs a command with a display: the one there is, or a virtual one from xvfb-run.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
# A random first server number keeps parallel runs from racing for the same display; without
# -noreset the server resets whenever the last window closes, and the next test cannot connect.
exec xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"

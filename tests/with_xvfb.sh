#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display of its own, then stops the display.
# Usage: with_xvfb.sh COMMAND [ARGS...]   (XVFB_SCREEN sets the screen, 1024x768x24 if unset)
# The command finds the display in DISPLAY and the server's process in XVFB_PID.
set -euo pipefail

fifo_dir=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display_number <"$fifo_dir/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display_number" XVFB_PID=$xvfb_pid
"$@"

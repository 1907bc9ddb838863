#!/usr/bin/env bash
# Runs a window test on a virtual X screen of its own, so that it sees what a user's
# screen shows:   on_screen.sh WIDTHxHEIGHT PROGRAM [ARGS...]
# The server picks a free display itself, so parallel runs do not meet.
set -euo pipefail
size=$1
shift
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [[ -s "$dir/display" ]] && break
  sleep 0.1
done
if [[ ! -s "$dir/display" ]]; then
  cat "$dir/log" >&2
  echo "on_screen: the virtual screen did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")" QT_QPA_PLATFORM=xcb
"$@"

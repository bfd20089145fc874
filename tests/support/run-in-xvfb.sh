#!/bin/sh
# Runs a command on an X server of its own. Xvfb picks a free display number itself and names it
# (-displayfd), so tests that run side by side never race for one display, as with xvfb-run -a,
# where two servers can pick the same number and one test then finds no display. -noreset: an
# office that restarts itself (its first start on a new profile) would otherwise find the server
# resetting after its first connection closed, and end with "Can't open display".
set -eu
folder=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/log" &
server=$!
tries=0
until grep -q . "$folder/display" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$folder/log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(head -n 1 "$folder/display")"
export DISPLAY
status=0
"$@" || status=$?
exit "$status"

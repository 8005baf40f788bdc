#!/usr/bin/env bash
# Without a display the game says so in one line, names xvfb-run, and exits with an error.
set -u
out=$(env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 "$1" 2>&1)
code=$?
echo "$out"
[ "$code" -ne 0 ] || { echo "FAIL: exit code 0 without a display"; exit 1; }
echo "$out" | grep -q "no display" || { echo "FAIL: no 'no display' line"; exit 1; }
echo "$out" | grep -q "xvfb-run" || { echo "FAIL: the line does not name xvfb-run"; exit 1; }
[ "$(echo "$out" | grep -c .)" -eq 1 ] || { echo "FAIL: more than one line"; exit 1; }
echo "no-display test passed"

#!/usr/bin/env bash
# Runs one test program under an X server of its own: Xvfb on a display number it
# finds free, managed by openbox ("openbox") or by no window manager ("none").
# Usage: run_under_x.sh openbox|none program [arguments...]
set -uo pipefail

manager="$1"
shift
case "$manager" in openbox | none) ;; *) echo "run_under_x.sh: unknown window manager '$manager'" >&2; exit 2 ;; esac
for tool in Xvfb $([ "$manager" = openbox ] && echo openbox); do
  command -v "$tool" >/dev/null || { echo "run_under_x.sh: $tool is not installed (scripts/deps installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
server=""
wm=""
finish() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# -displayfd: the server takes the first free display number and writes it to fd 3,
# so programs run side by side never share a display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "run_under_x.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

if [ "$manager" = openbox ]; then
  # openbox runs the start-up command once it manages the screen.
  openbox --sm-disable --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 200); do
    [ -e "$work/managing" ] && break
    kill -0 "$wm" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
    sleep 0.05
  done
  [ -e "$work/managing" ] || { echo "run_under_x.sh: openbox did not start" >&2; exit 1; }
fi

# The private X session has no message bus of its own; keep the program off any
# other session's bus.
DBUS_SESSION_BUS_ADDRESS="disabled:" QT_QPA_PLATFORM=xcb TRELK_TEST_QPA_PLATFORM=xcb \
  TRELK_TEST_WINDOW_MANAGER="$manager" "$@"

#!/usr/bin/env bash
# Builds PlZorve.exe and starts it under Wine beside Wine's notepad, which the
# program then places in the free area below its window. With no $DISPLAY (or
# PZ_XVFB=1) both run on our own Xvfb, and a screenshot is saved.
# It runs until both the program and notepad have closed, or until Ctrl+C.
# PZ_RUN_CHECK=1 (CI's first step) runs on our own Xvfb and ends everything it
# started once the screenshot is saved; it exits non-zero when the build failed
# or the program did not come up.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
check=${PZ_RUN_CHECK:-}
scripts/install-deps.sh

mkdir -p build/artifacts
# One run at a time: a second one would share the first one's bench and stop
# it, notepad and all.
exec 9>build/run.lock
flock -n 9 || { echo "run.sh: another run.sh is running; end it first." >&2; exit 1; }
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" >build/win.configure.log 2>&1 ||
  { cat build/win.configure.log; echo "run.sh: configuring the build failed (above); nothing was started." >&2; exit 1; }
# Only what the run starts: the program (Html.dat is copied at configure time),
# its hook library, and the helper that has it place notepad.
status=0
cmake --build build/win -j "$jobs" --target PlZorve plzhovlet first_screen >build/win.run.log 2>&1 || status=$?
grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: (Entering|no work)' build/win.run.log || true
if [ "$status" -ne 0 ]; then
  echo "run.sh: the build failed (the compiler's messages are above); nothing was started." >&2
  exit 1
fi
bin=build/win/bin

export PZ_BENCH=$root/build/run-bench
unset PZ_USE_DISPLAY
if [ -n "${DISPLAY:-}" ] && [ -z "${PZ_XVFB:-}" ] && [ -z "$check" ]; then export PZ_USE_DISPLAY=1; fi
trap 'scripts/winebench.sh stop 9>&-' EXIT
scripts/winebench.sh start 9>&-
# shellcheck disable=SC1091
. "$PZ_BENCH/env"
log=$PZ_BENCH/run.log
: >"$log"

alive() { [ -d "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
# Notepads of our prefix: the one started here and any the program started.
notepads() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(cat "$p/comm" 2>/dev/null)" = notepad.exe ] || continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "${p#/proc/}"
  done
}
running() { alive "$app" || [ -n "$(notepads)" ]; }
# As a click on their close boxes: notepad asks about unsaved text.
close_windows() {
  wine taskkill /im notepad.exe >/dev/null 2>&1 9>&- || true
  wine taskkill /im PlZorve.exe >/dev/null 2>&1 9>&- || true
}

# Their own sessions: Ctrl+C in this terminal reaches this script only.
setsid wine 'C:\windows\notepad.exe' </dev/null >>"$log" 2>&1 9>&- &
(cd "$bin" && exec setsid wine PlZorve.exe </dev/null >>"$log" 2>&1 9>&-) &
app=$!

failed=
if said=$(wine "$bin/first_screen.exe" </dev/null 2>>"$log" 9>&- | tr -d '\r'); then
  echo "run.sh: PlZorve.exe placed notepad below its window"
else
  echo "run.sh: ${said:-first_screen gave no answer}" >&2
  failed=1
fi

# X's own view: the geometry (WxH+X+Y) of the program's mapped window larger
# than a pixel, as xwininfo gives it.
x_geometry() {
  local id geometry
  read -r id geometry < <(xwininfo -root -tree 2>/dev/null |
    awk -v c="(\"$1\" \"$1\")" 'index($0, c) && $(NF-1) !~ /^1x1\+/ {print $1, $(NF-1); exit}')
  [ -n "${id:-}" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$geometry"
}
# Both windows shown, notepad's top not above the program's bottom.
shown() {
  local program pad g='^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)$'
  program=$(x_geometry plzorve.exe) && pad=$(x_geometry notepad.exe) || return 1
  [[ $program =~ $g ]] || return 1
  local bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
  [[ $pad =~ $g ]] && [ "${BASH_REMATCH[4]}" -ge "$bottom" ]
}
shot=build/artifacts/run.png
if [ -z "${PZ_USE_DISPLAY:-}" ]; then
  if [ -z "$failed" ]; then
    for _ in $(seq 100); do shown && break; sleep 0.1; done
    shown || { echo "run.sh: X never showed both windows, notepad below the program" >&2; failed=1; }
  fi
  rm -f "$shot"
  if import -window root "$shot"; then echo "run.sh: screenshot in $shot"; else failed=1; fi
fi

if [ -n "$check" ]; then
  close_windows
  for _ in $(seq 300); do running || break; sleep 0.1; done
  if [ -n "$failed" ]; then echo "run.sh: FAILED: the program did not come up as it should" >&2; exit 1; fi
  echo "run.sh: the program came up; everything it started is ended now"
  exit 0
fi

if [ -z "${PZ_USE_DISPLAY:-}" ]; then
  echo "run.sh: running on our own Xvfb display $DISPLAY (look at it: DISPLAY=$DISPLAY import -window root shot.png)."
else
  echo "run.sh: running on your display $DISPLAY."
fi
echo "run.sh: close PlZorve.exe and notepad to end, or press Ctrl+C."
interrupts=0
trap 'interrupts=$((interrupts + 1))' INT TERM
asked=
while running; do
  if [ "$interrupts" -ge 2 ]; then
    [ -n "$(notepads)" ] && echo "run.sh: ending notepad now: whatever it has not saved is lost." >&2
    exit 130
  fi
  if [ "$interrupts" -ge 1 ] && [ -z "$asked" ]; then
    asked=1
    echo "run.sh: closing PlZorve.exe and notepad. Notepad asks whether to save unsaved text (on display $DISPLAY, see the README);" \
      "press Ctrl+C again to end it without saving." >&2
    close_windows
  fi
  sleep 0.5 &
  wait $! || true
done

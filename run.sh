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
trap 'scripts/winebench.sh stop' EXIT
scripts/winebench.sh start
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
  wine taskkill /im notepad.exe >/dev/null 2>&1 || true
  wine taskkill /im PlZorve.exe >/dev/null 2>&1 || true
}

# Their own sessions: Ctrl+C in this terminal reaches this script only.
setsid wine 'C:\windows\notepad.exe' </dev/null >>"$log" 2>&1 &
(cd "$bin" && exec setsid wine PlZorve.exe </dev/null >>"$log" 2>&1) &
app=$!

failed=
if placed=$(wine "$bin/first_screen.exe" </dev/null 2>>"$log" | tr -d '\r'); then
  echo "run.sh: notepad placed below PlZorve.exe (${placed#placed })"
else
  echo "run.sh: ${placed:-first_screen gave no answer}" >&2
  failed=1
fi

# X's own view: both windows mapped, notepad where the program put it.
shown() {
  local tree id geometry
  tree=$(xwininfo -root -tree 2>/dev/null) || return 1
  read -r _ l t w h <<<"$placed"
  for geometry in '("notepad.exe" "notepad.exe")  '"${w}x${h}+${l}+${t} " '("plzorve.exe" "plzorve.exe")  [0-9]\{2,\}x[0-9]\{2,\}+'; do
    id=$(grep -e "$geometry" <<<"$tree" | awk '{print $1; exit}')
    [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' || return 1
  done
}
shot=build/artifacts/run.png
if [ -z "${PZ_USE_DISPLAY:-}" ]; then
  if [ -z "$failed" ]; then
    for _ in $(seq 100); do shown && break; sleep 0.1; done
    shown || { echo "run.sh: X never showed both windows where Wine put them" >&2; failed=1; }
  fi
  rm -f "$shot"
  if import -window root "$shot"; then echo "run.sh: screenshot in $shot"; else failed=1; fi
fi

if [ -n "$check" ]; then
  close_windows
  for _ in $(seq 300); do running || break; sleep 0.1; done
  if [ -n "$failed" ]; then echo "run.sh: FAILED: the program did not come up as it should" >&2; exit 1; fi
  echo "run.sh: the program came up; everything it started has ended"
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

#!/usr/bin/env bash
# Builds PlZorve.exe and starts it under Wine beside Wine's notepad. With no
# $DISPLAY (or PZ_XVFB=1) both run on our own Xvfb, and a screenshot is saved.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
scripts/install-deps.sh

cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" >build/win.configure.log 2>&1 ||
  { cat build/win.configure.log; exit 1; }
cmake --build build/win -j "$(nproc)" 2>&1 | grep -v '^\[' || true
exe=build/win/bin/PlZorve.exe
if [ ! -f "$exe" ]; then
  echo "run.sh: PlZorve.exe is not part of this build yet (the main window is still to come)." >&2
  exit 1
fi

export PZ_BENCH=$root/build/run-bench
if [ -n "${DISPLAY:-}" ] && [ -z "${PZ_XVFB:-}" ]; then export PZ_USE_DISPLAY=1; fi
scripts/winebench.sh start
trap 'scripts/winebench.sh stop' EXIT
# shellcheck disable=SC1091
. "$PZ_BENCH/env"

wine notepad.exe &
sleep 2
(cd build/win/bin && wine PlZorve.exe) &
app=$!
if [ -z "${PZ_USE_DISPLAY:-}" ]; then
  sleep 6
  mkdir -p build/artifacts
  import -window root build/artifacts/run.png 2>/dev/null && echo "run.sh: screenshot in build/artifacts/run.png"
  echo "run.sh: running on the Xvfb display $DISPLAY; press Ctrl+C to stop."
fi
wait "$app"

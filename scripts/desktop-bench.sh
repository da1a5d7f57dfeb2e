#!/usr/bin/env bash
# PlZorve.exe beside Wine's notepad: start, close, paste and working set,
# measured in one run and printed with the ratios.
#   scripts/desktop-bench.sh [rounds]
# Builds build/win's desktop_bench when needed and runs it on the Wine bench of
# PZ_BENCH (default build/bench), which it starts and stops when none is up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export PZ_BENCH=${PZ_BENCH:-$root/build/bench}
win=$root/build/win
if [ ! -f "$win/build.ninja" ]; then
  cmake -S "$root" -B "$win" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" >/dev/null
fi
cmake --build "$win" -j4 --target desktop_bench >/dev/null
if ! "$root/scripts/winebench.sh" status >/dev/null 2>&1; then
  "$root/scripts/winebench.sh" start >/dev/null

  trap '"$root/scripts/winebench.sh" stop' EXIT
fi
"$root/scripts/wine-run.sh" "$win/bin/desktop_bench.exe" "$@"

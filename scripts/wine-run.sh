#!/usr/bin/env bash
# Runs a Windows program on the Wine bench named by PZ_BENCH (CTest's emulator).
here=$(cd "$(dirname "$0")" && pwd)
bench=${PZ_BENCH:-$here/../build/bench}
if [ ! -f "$bench/env" ]; then
  echo "wine-run: no Wine bench at $bench; start one with scripts/winebench.sh start" >&2
  exit 2
fi
# shellcheck disable=SC1091
. "$bench/env"
exec wine "$@"

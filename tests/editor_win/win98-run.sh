#!/usr/bin/env bash
# Runs a Windows program in a second prefix of the Wine bench whose version is
# Windows 98, on the bench's display, with a wineserver of its own that is
# stopped again afterwards. The prefix is made once per bench.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bench=${PZ_BENCH:-$here/../../build/bench}
if [ ! -f "$bench/env" ]; then
  echo "win98-run: no Wine bench at $bench; start one with scripts/winebench.sh start" >&2
  exit 2
fi
# shellcheck disable=SC1091
. "$bench/env"
export WINEPREFIX=$bench/prefix-win98
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/.pz-win98" ]; then
  # Output to files: programs the boot leaves running would hold a pipe open.
  wineboot -i </dev/null >"$bench/wineboot-win98.log" 2>&1 || { cat "$bench/wineboot-win98.log" >&2; exit 1; }
  wine winecfg -v win98 </dev/null >>"$bench/wineboot-win98.log" 2>&1 || { cat "$bench/wineboot-win98.log" >&2; exit 1; }
  wineserver -w
  touch "$WINEPREFIX/.pz-win98"
fi
wine "$@"

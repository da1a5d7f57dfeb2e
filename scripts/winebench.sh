#!/usr/bin/env bash
# The Wine test bench: our own Xvfb display, our own 32-bit Wine prefix in the
# Japanese locale (ANSI code page 932) and our own persistent wineserver.
#   winebench.sh start   start them and write $PZ_BENCH/env
#   winebench.sh stop    stop exactly what start started
#   winebench.sh status  say whether a bench is up
# PZ_BENCH (default: build/bench of the source tree) holds the state, so that
# several benches can run side by side without sharing a clipboard or a desktop.
# PZ_USE_DISPLAY=1 puts the programs on the current $DISPLAY instead of an Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${PZ_BENCH:-$here/../build/bench}
mkdir -p "$bench"
bench=$(cd "$bench" && pwd)

wine_env() {
  cat <<ENV
export DISPLAY=$1
export WINEPREFIX=$bench/prefix
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
ENV
}

alive() { [ -n "${1:-}" ] && [ -d "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# Wine reads .reg files as UTF-16; the font names are Japanese.
write_reg() {
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
    if [ -z "${PZ_USE_DISPLAY:-}" ]; then
      # No window manager runs on our Xvfb: unmanaged windows spare Wine a 2 s
      # wait for one on every hide and destroy.
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    fi
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for f in "ＭＳ Ｐゴシック" "MS PGothic" "MS UI Gothic" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "MS Sans Serif"; do
      printf '"%s"="IPAPGothic"\r\n' "$f"
    done
    for f in "ＭＳ ゴシック" "MS Gothic"; do
      printf '"%s"="IPAGothic"\r\n' "$f"
    done
    printf '\r\n'
  } | iconv -f UTF-8 -t UTF-16 > "$1"
}

# The system draws the caption buttons' symbols with Marlett; without it they
# show as the letters "0 2 r" in a Japanese font. Wine as packaged here never
# reads the fonts of its own data folder, so the prefix gets Marlett alone: the
# replacements above choose the text fonts.
marlett=/usr/share/wine/fonts/marlett.ttf
add_marlett() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  [ -f "$fonts/marlett.ttf" ] || { mkdir -p "$fonts" && cp "$marlett" "$fonts/"; }
}

start() {
  if [ -f "$bench/env" ]; then
    if [ -f "$bench/xvfb.pid" ] && ! alive "$(cat "$bench/xvfb.pid")"; then
      stop  # left over from a run that did not stop its bench
    else
      echo "winebench: already running ($bench)"; return 0
    fi
  fi
  locale -a 2>/dev/null | grep -i '^ja_JP.utf8$' >/dev/null || { echo "winebench: the ja_JP.UTF-8 locale is not generated (run ./test.sh once, or locale-gen)" >&2; exit 1; }
  [ -f "$marlett" ] || { echo "winebench: $marlett is missing (run ./test.sh once, or apt-get install fonts-wine)" >&2; exit 1; }
  rm -f "$bench/display"
  if [ -n "${PZ_USE_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
    wine_env "$DISPLAY" > "$bench/env"
  else
    start_xvfb
    wine_env ":$(tr -d '[:space:]' < "$bench/display")" > "$bench/env"
  fi
  # shellcheck disable=SC1091
  . "$bench/env"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >"$bench/wineboot.log" 2>&1
    write_reg "$bench/bench.reg"
    wine regedit /S "$(winepath -w "$bench/bench.reg")" >/dev/null 2>&1
    wineserver -w
  fi
  add_marlett
  # A persistent server saves seconds on every test executable.
  wineserver -p
  # Start the prefix's services now, detached from us: started by the first test
  # instead, they would inherit its output pipe and CTest would wait on them forever.
  wineboot </dev/null >/dev/null 2>&1 || true
  echo "winebench: up on $DISPLAY, prefix $WINEPREFIX"
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$bench/display" >"$bench/xvfb.log" 2>&1 &
  echo $! > "$bench/xvfb.pid"
  for _ in $(seq 100); do [ -s "$bench/display" ] && break; sleep 0.1; done
  [ -s "$bench/display" ] || { echo "winebench: Xvfb did not start" >&2; cat "$bench/xvfb.log" >&2; stop; exit 1; }
}

stop() {
  if [ -f "$bench/env" ]; then
    # shellcheck disable=SC1091
    . "$bench/env"
    wineserver -k 2>/dev/null || true
  fi
  if [ -f "$bench/xvfb.pid" ]; then
    pid=$(cat "$bench/xvfb.pid")
    if alive "$pid"; then kill "$pid" 2>/dev/null || true; fi
    rm -f "$bench/xvfb.pid"
  fi
  rm -f "$bench/env"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) if [ -f "$bench/env" ]; then echo up; else echo down; exit 1; fi ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac

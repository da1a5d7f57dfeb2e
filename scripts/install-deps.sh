#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (as root),
# and nothing when it is all there already.
set -euo pipefail

need=()
have() { command -v "$1" >/dev/null 2>&1; }
have cmake || need+=(cmake)
have ninja || need+=(ninja-build)
have g++ || need+=(g++)
have clang++ || need+=(clang)
have i686-w64-mingw32-g++-posix || need+=(g++-mingw-w64-i686)
have i686-w64-mingw32-windres || need+=(binutils-mingw-w64-i686)
have Xvfb || need+=(xvfb)
have import || need+=(imagemagick)
have xwininfo || need+=(x11-utils)
have python3 || need+=(python3)
have iconv || need+=(libc-bin)
[ -d /usr/src/googletest ] || need+=(googletest)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
[ -f /usr/include/re2/re2.h ] || need+=(libre2-dev)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
fc-list 2>/dev/null | grep IPAPGothic >/dev/null || need+=(fonts-ipafont-gothic)
[ -f /usr/share/wine/fonts/marlett.ttf ] || need+=(fonts-wine)
if ! have wine || ! dpkg -s wine32:i386 >/dev/null 2>&1; then need+=(wine wine32:i386); fi
dpkg -s locales >/dev/null 2>&1 || need+=(locales)

if [ ${#need[@]} -gt 0 ]; then
  echo "install-deps: installing ${need[*]}"
  if [[ " ${need[*]} " == *":i386"* ]] && ! dpkg --print-foreign-architectures | grep i386 >/dev/null; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need[@]}" >/dev/null
fi

# The Japanese locale makes Wine's ANSI code page 932 and its file names Japanese.
if ! locale -a 2>/dev/null | grep -i '^ja_JP.utf8$' >/dev/null; then
  sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

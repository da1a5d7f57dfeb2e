#!/usr/bin/env bash
# Builds every configuration and runs every test:
#   native        portable units, GoogleTest
#   sanitize      the same under AddressSanitizer and UBSan
#   fuzz          libFuzzer targets for a bounded time (clang)
#   win           the Windows build (mingw-w64 i686) under Wine on our own Xvfb
# Prints each runner's own summary; exits non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")"
root=$PWD
scripts/install-deps.sh || exit 1

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
gen=(-G Ninja)
failed=()

step() {  # step <name> <command...>
  local name=$1; shift
  echo "==== $name"
  if ! "$@"; then failed+=("$name"); return 1; fi
}

configure() {  # configure <dir> <cmake args...>
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "${gen[@]}" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
}

build() {  # build <dir>: the compiler's messages, without the progress lines
  local status=0
  cmake --build "$1" -j "$jobs" >"$1.build.log" 2>&1 || status=$?
  grep -v -E '^\[[0-9]+/[0-9]+\]' "$1.build.log" | grep -v -E '^ninja: (Entering|no work)' || true
  return $status
}

build_and_test() {  # build_and_test <dir>
  build "$1" || return 1
  ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

mkdir -p build
step native-configure configure build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPZ_BENCH=ON &&
  step native build_and_test build/native
step sanitize-configure configure build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPZ_SANITIZE=ON &&
  step sanitize build_and_test build/sanitize
CC=clang CXX=clang++ step fuzz-configure configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPZ_FUZZ=ON \
    "-DPZ_AREAS=classlib;regexp;tests/fuzz" &&
  step fuzz build_and_test build/fuzz

# The Windows build's tests share one desktop and one clipboard: run them one at a time.
export PZ_BENCH=$root/build/bench
if step win-configure configure build/win -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake"; then
  if build build/win; then
    trap 'scripts/winebench.sh stop' EXIT
    if step win-bench scripts/winebench.sh start; then
      # Each test runs once: a test that fails is a fault to find, not to retry.
      step win ctest --test-dir build/win --output-on-failure
    fi
    scripts/winebench.sh stop
    trap - EXIT
  else
    failed+=(win-build)
  fi
else
  :
fi

echo "===="
if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}"
  exit 1
fi
echo "test.sh: all configurations built and passed"

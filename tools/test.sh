#!/usr/bin/env bash
# Installs the test tools, builds everything and runs every test: once plain, once under ASan and UBSan;
# then the browser page's tests in headless chromium where its tools are installed (setup.sh web).
# Each ctest run has a temporary directory of its own; a file left in it, or a program of the build
# still running afterwards, fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KALVORIK_JOBS:-$(nproc)}  # a shared machine may ask for fewer
bash "$root/tools/setup.sh" test

# The processes whose program lies in the build tree $1.
build_processes() {
  local exe
  for proc in /proc/[0-9]*; do
    exe=$(readlink "$proc/exe" 2>/dev/null) || continue
    case "$exe" in "$1"/*) echo "${proc#/proc/} $exe" ;; esac
  done
}

# ctest in build tree $1 (further arguments: the environment), then nothing of it may remain.
run_tests() {
  local build=$1 scratch left
  shift
  scratch=$(mktemp -d)
  chmod 1777 "$scratch"  # as /tmp: the tests that run a program as another user reach it
  env TMPDIR="$scratch" "$@" ctest --test-dir "$build" --output-on-failure -j"$jobs"
  left=$(ls -A "$scratch")
  for _ in $(seq 50); do
    [ -z "$(build_processes "$build")" ] && break
    sleep 0.1
  done
  if [ -n "$left" ] || [ -n "$(build_processes "$build")" ]; then
    echo "test.sh: the tests left behind:" >&2
    [ -z "$left" ] || (cd "$scratch" && ls -A) >&2
    build_processes "$build" >&2
    exit 1
  fi
  rmdir "$scratch"
}

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORIK_WERROR=ON \
  -DBUILD_TESTING=ON -DKALVORIK_BENCH=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
run_tests "$root/build"

cmake -S "$root" -B "$root/build-san" -DCMAKE_BUILD_TYPE=Debug -DKALVORIK_SANITIZE=ON \
  -DKALVORIK_WERROR=ON -DBUILD_TESTING=ON -DKALVORIK_BENCH=OFF >/dev/null
cmake --build "$root/build-san" -j"$jobs"
run_tests "$root/build-san" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if command -v emcmake >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1 && command -v chromedriver >/dev/null 2>&1 &&
  command -v node >/dev/null 2>&1; then
  JOBS=$jobs bash "$root/tools/web.sh" --build "$root/build-web/page"
  node "$root/web/tests/browser_test.mjs" "$root/build-web/page" "$root/build"
else
  echo "test.sh: the browser page's tests are left out (bash tools/setup.sh web installs their tools)"
fi

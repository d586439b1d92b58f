#!/usr/bin/env bash
# Installs the test tools, builds everything and runs every test: once plain, once under ASan and UBSan;
# then the browser page's tests in headless chromium where its tools are installed (setup.sh web).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/tools/setup.sh" test

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORIK_WERROR=ON \
  -DBUILD_TESTING=ON -DKALVORIK_BENCH=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

cmake -S "$root" -B "$root/build-san" -DCMAKE_BUILD_TYPE=Debug -DKALVORIK_SANITIZE=ON \
  -DKALVORIK_WERROR=ON -DBUILD_TESTING=ON -DKALVORIK_BENCH=OFF >/dev/null
cmake --build "$root/build-san" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-san" --output-on-failure -j"$jobs"

if command -v emcmake >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1 && command -v chromedriver >/dev/null 2>&1 &&
  command -v node >/dev/null 2>&1; then
  JOBS=$jobs bash "$root/tools/web.sh" --build "$root/build-web/page"
  node "$root/web/tests/browser_test.mjs" "$root/build-web/page" "$root/build"
else
  echo "test.sh: the browser page's tests are left out (bash tools/setup.sh web installs their tools)"
fi

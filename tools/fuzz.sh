#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for the given number of
# seconds (default 60), starting from its corpus in fuzz/corpus/<target>/ (the inputs found on
# the way collect in build-fuzz/corpus/<target>/). Crash inputs land in build-fuzz/crashes/<target>/;
# keep them as regression tests in fuzz/corpus/<target>/, where a test replays every saved input
# (tests/beweis/fuzz_inputs_test.cc reads and proves the reader's, the dialogue's are typed through
# the real binary). Fails when a target finds a crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALVORIK_FUZZ=ON -DKALVORIK_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j"$(nproc)" --target $(cd "$root/fuzz" && ls *_fuzz.cc | sed 's/\.cc$//')
for src in "$root"/fuzz/*_fuzz.cc; do
  target=$(basename "$src" .cc)
  seeds="$root/fuzz/corpus/$target"
  corpus="$root/build-fuzz/corpus/$target"
  crashes="$root/build-fuzz/crashes/$target"
  mkdir -p "$seeds" "$corpus" "$crashes"
  echo "== $target for ${seconds}s"
  "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds"
done

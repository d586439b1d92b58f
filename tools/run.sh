#!/usr/bin/env bash
# Builds the programs alone (no tests, no benchmarks: a C++20 compiler and CMake are all they
# need) in ./build and starts deduktion in ./arbeit, a working directory with CODE.TXT.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" build
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DKALVORIK_BENCH=OFF >/dev/null
targets=(deduktion beweis)
# The third program joins once its directory is part of the build.
known=$(cmake --build "$root/build" --target help 2>/dev/null || true)
if grep -qE '^(\.\.\. )?modell(:| |$)' <<<"$known"; then targets+=(modell); fi
cmake --build "$root/build" -j"$(nproc)" --target "${targets[@]}"
mkdir -p "$root/arbeit"
cp -n "$root/data/CODE.TXT" "$root/arbeit/CODE.TXT" 2>/dev/null || true
cd "$root/arbeit"
exec "$root/build/deduktion"

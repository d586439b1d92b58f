#!/usr/bin/env bash
# Builds deduktion and beweis and starts deduktion in ./arbeit, a working directory with CODE.TXT.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target deduktion beweis
mkdir -p "$root/arbeit"
cp -n "$root/data/CODE.TXT" "$root/arbeit/CODE.TXT" 2>/dev/null || true
cd "$root/arbeit"
exec "$root/build/deduktion"

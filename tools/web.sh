#!/usr/bin/env bash
# The browser page: deduktion and beweis compiled to WebAssembly (Debian's emscripten; install it
# with `bash tools/setup.sh web`) beside the page's HTML, CSS and JavaScript, in one folder.
#   bash tools/web.sh              builds into build-web/page and serves it on
#                                  http://127.0.0.1:$PORT/ (PORT defaults to 8437) until Ctrl-C
#   bash tools/web.sh --build DIR  only builds, into DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-web/page"
serve=1
if [ "${1:-}" = "--build" ]; then
  [ -n "${2:-}" ] || { echo "web.sh: --build needs a folder" >&2; exit 2; }
  out=$2
  serve=0
elif [ -n "${1:-}" ]; then
  echo "web.sh: unknown argument '$1' (none, or --build DIR)" >&2
  exit 2
fi
command -v emcmake >/dev/null 2>&1 || { echo "web.sh: emscripten is missing: bash tools/setup.sh web" >&2; exit 1; }
cadical="$root/web/node_modules/cadical-wasm"
[ -f "$cadical/dist/cadical.wasm" ] || { echo "web.sh: cadical-wasm is missing: bash tools/setup.sh web" >&2; exit 1; }
# Debian's emscripten finds its JavaScript parser among Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release -DKALVORIK_WERROR=ON \
  -DBUILD_TESTING=OFF -DKALVORIK_BENCH=OFF >/dev/null
cmake --build "$root/build-web" -j"${JOBS:-4}"
mkdir -p "$out"
for file in index.html page.css page.js modell-worker.js engine.js engine.wasm; do
  cp "$root/build-web/web/$file" "$out/$file"
done
# modell's solver in the page: the npm package cadical-wasm (MIT), its ES module and WebAssembly.
mkdir -p "$out/cadical"
for file in index.js cadical.js cadical.wasm options.generated.js; do
  cp "$cadical/dist/$file" "$out/cadical/$file"
done
cp "$cadical/LICENSE" "$out/cadical/LICENSE"
echo "web.sh: the page is in $out"
if [ "$serve" = 1 ]; then
  exec node "$root/web/serve.mjs" "$out" "${PORT:-8437}"
fi

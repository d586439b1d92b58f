#!/usr/bin/env bash
# Installs what is missing for one purpose (Debian packages; as root or with sudo):
#   bash tools/setup.sh build   the programs alone: a C++20 compiler, CMake, make, and the SAT
#                               solver library and the JSON library modell is built on (without
#                               them modell is left out)
#   bash tools/setup.sh test    besides: GoogleTest, expat, Google Benchmark, clang with libFuzzer, tmux and dash,
#                               man and groff for the man pages, dpkg-dev and lintian for the package,
#                               pdflatex for the LaTeX proofs of beweis (default)
#   bash tools/setup.sh web     the browser page: emscripten (with the JavaScript parser it runs
#                               on), Node.js, chromium and its WebDriver for the browser tests
set -euo pipefail
purpose=${1:-test}

build_packages=(cmake g++ make libcadical-dev nlohmann-json3-dev)
web_packages=(emscripten node-acorn nodejs nlohmann-json3-dev chromium chromium-driver)
test_packages=(libgtest-dev libgmock-dev libexpat1-dev libbenchmark-dev clang libclang-rt-14-dev tmux dash man-db groff-base dpkg-dev lintian)
test_packages+=(texlive-latex-base)  # pdflatex, for the test that beweis's LaTeX proofs compile

case "$purpose" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  web) wanted=(cmake make "${web_packages[@]}") ;;
  *) echo "setup.sh: unknown purpose '$purpose' (build, test or web)" >&2; exit 2 ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup.sh: no apt-get on this system, so nothing is installed here." >&2
  echo "setup.sh: install these (Debian names; your system may call them differently): ${wanted[*]}" >&2
  missing=()
  for tool in cmake make; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
  command -v c++ >/dev/null 2>&1 || command -v g++ >/dev/null 2>&1 || command -v clang++ >/dev/null 2>&1 ||
    missing+=("a C++20 compiler (g++ or clang++)")
  if [ ${#missing[@]} -gt 0 ]; then
    printf 'setup.sh: missing: %s\n' "${missing[@]}" >&2
    exit 1
  fi
  exit 0
fi

have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
need=()
for pkg in "${wanted[@]}"; do
  have "$pkg" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi
if [ "$purpose" = web ]; then
  # modell's solver in the page, from the npm registry as web/package-lock.json pins it.
  web=$(cd "$(dirname "$0")/../web" && pwd)
  [ -f "$web/node_modules/cadical-wasm/dist/cadical.wasm" ] || npm ci --prefix "$web" --no-audit --no-fund
fi

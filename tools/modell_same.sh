#!/usr/bin/env bash
# modell's answers against those of another build, byte for byte, on the hard tasks of
# bench/hard_task.h typed into deduktion: the report (its date line aside), --json (also with
# --existenz) and questions.
#   bash tools/modell_same.sh OTHER_MODELL [BUILD_DIR] [SEEDS] [SIZES]
# SEEDS defaults to "1 2 3 4 5 6 7 8", SIZES (relation premises) to "5 20 60 150 300". Prints each
# task that differs and ends with status 1 if any did; a run whose output the other build does
# not repeat (it runs twice) is named and left out. A run that differs only in which models of as
# many elements it shows (bench/models_alike.cc: in a JSON document each such model checked) is
# named alike; with ALIKE=1 it counts as the same. Leaves nothing behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
other=$(realpath "$1")
build=$(cd "${2:-$root/build}" && pwd)
seeds=${3:-1 2 3 4 5 6 7 8}
sizes=${4:-5 20 60 150 300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -I "$root" -o "$work/task_answers" "$root/bench/task_answers.cc"
c++ -std=c++20 -O2 -I "$root" -o "$work/models_alike" "$root/bench/models_alike.cc"

# The output of one modell (its arguments after the first) in its own copy of the task's directory.
answer() {
  local modell=$1 out=$2
  shift 2
  rm -f "$work/t/m-proto.mat"
  (cd "$work/t" && "$modell" "$@" T.DED >"$out" 2>&1; echo "status $?" >>"$out")
  [ -f "$work/t/m-proto.mat" ] && sed '2d' "$work/t/m-proto.mat" >>"$out"
  sed -i '2{/DATUM UND UHRZEIT/d}' "$out"
}

differ=0 tasks=0 unrepeatable=0 alike=0
for seed in $seeds; do
  for size in $sizes; do
    rm -rf "$work/t" && mkdir "$work/t"
    "$work/task_answers" "$size" "$seed" >"$work/t/answers"
    (cd "$work/t" && "$build/deduktion" <answers >/dev/null 2>&1) || { echo "deduktion refused seed $seed, $size premises" >&2; exit 1; }
    mv "$work/t/D-INTERN.MAT" "$work/t/T.DED"
    rm -f "$work/t"/*.MAT "$work/t/answers"
    for args in "" "--json" "--existenz --json" "-f 1,9,4 -f 3,15,2 -f 2,4,16 -f 5,20,255 -f 14,19,34"; do
      # shellcheck disable=SC2086
      answer "$build/modell" "$work/new" $args
      # shellcheck disable=SC2086
      answer "$other" "$work/old" $args
      # shellcheck disable=SC2086
      answer "$other" "$work/again" $args
      if ! cmp -s "$work/old" "$work/again"; then
        # The search for conflict sets ends after 32 sets or 500 ms: what it found by then.
        echo "not repeatable with the other build: seed $seed, $size premises, modell $args"
        unrepeatable=$((unrepeatable + 1))
        continue
      fi
      tasks=$((tasks + 1))
      if ! cmp -s "$work/new" "$work/old"; then
        if "$work/models_alike" "$work/old" "$work/new" 2>"$work/why"; then
          echo "alike: seed $seed, $size premises, modell $args (other models of as many elements)"
          alike=$((alike + 1))
          [ "${ALIKE:-0}" = 1 ] || differ=1
          continue
        fi
        echo "differs: seed $seed, $size premises, modell $args ($(head -n 1 "$work/why"))"
        diff "$work/old" "$work/new" | head -n 6 || true
        differ=1
      fi
    done
  done
done
echo "$tasks runs compared, $alike alike, $unrepeatable not repeatable with the other build"
exit "$differ"

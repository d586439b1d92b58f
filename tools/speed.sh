#!/usr/bin/env bash
# The programs as whole processes against their floors: each pair run in turn (A B A B ...),
# the medians of CPU time (user + system) and peak memory, and the median of the ratios A/B.
#   bash tools/speed.sh [BUILD_DIR] [RUNS] [OLDER_BEWEIS] [OLDER_MODELL] [OLDER_DEDUKTION]
# BUILD_DIR defaults to build/, RUNS to 11. With OLDER_BEWEIS (a beweis binary of another
# version) its load and first proof is set against this one's; with OLDER_MODELL the same for
# modell on the hard tasks of bench/task_answers.cc (its report, --json, one question), which
# without it are measured alone; with OLDER_DEDUKTION deduktion on both its tasks. The in-process figures (reading
# against a getline loop, the proofs of many path lengths) come from build/bench/beweis_reader_bench.
# ROWS=beweis (or a comma list of deduktion, beweis, modell) measures only those programs.
# Needs a C++ compiler. Leaves nothing behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-11}
older=${3:-}
olderModell=${4:-}
olderDeduktion=${5:-}
rows=${ROWS:-deduktion,beweis,modell}
wanted() { [[ ",$rows," == *",$1,"* ]]; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A protocol of one run: 100 premises, then a chain of syllogisms, each on the one before (every
# seventh in its converse wording) and on a premise: as the reader benchmark's.
protocol() {
  LC_ALL=C awk -v n="$1" 'BEGIN {
    srand(7)
    printf "Alte Zeile\r\nDatum und Uhrzeit:%40s07-01-1994  09:05:00\r\n\r\nDie PR\216MISSEN:\r\nXXXXXXXXXXXXXX\r\n\r\n", ""
    for (i = 0; i < 100; i++) printf "Alle '\''P%d'\'' sind '\''Grund'\''.\r\n", i
    printf "\r\n"
    previous = "Alle '\''P0'\'' sind '\''Grund'\''."
    for (i = 1; i < n; i++) {
      conclusion = "Alle '\''Begriff " i "'\'' sind '\''Grund'\''."
      reason = previous
      if (i % 7 == 0) reason = "Alles an '\''Grund'\'' ist an '\''Begriff " (i - 1) "'\''."
      printf "Syllogismus Nr. %d nach Regel 1.1\r\n\r\n%s\r\nweil:  %s\r\nund:   Alle '\''P%d'\'' sind '\''Grund'\''.\r\n\r\n", i, conclusion, reason, int(rand() * 100)
      previous = conclusion
    }
  }'
}

# The answers of a 20-concept task: a chain of "Alle 'k' sind 'k+1'" premises, whose closure
# draws a conclusion for every pair, with the complete protocol; nothing saved.
task() {
  printf '%s\n' j h N 20
  for k in $(seq 1 20); do echo "Begriff $k"; done
  printf '%s\n' N N N
  for k in $(seq 1 19); do
    printf '%s\n' "$k" "$((k + 1))" 4
    [ "$k" -lt 19 ] && echo J
  done
  printf '%s\n' N J J N N N N N
}

cat > "$work/getline.cc" <<'EOF'
#include <fstream>
#include <iostream>
#include <string>
int main(int argc, char** argv) {
  std::ifstream in(argv[1], std::ios::binary);
  std::string line;
  size_t lines = 0;
  while (std::getline(in, line)) ++lines;
  std::cout << lines << "\n";
}
EOF
c++ -O2 -o "$work/getline" "$work/getline.cc"

# One process with its input and output as files: "CPU_SECONDS PEAK_KIB" from the kernel's own
# accounting, to the microsecond (time(1) gives hundredths).
cat > "$work/runone.cc" <<'EOF'
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(argv[1], O_RDONLY), out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    dup2(in, 0), dup2(out, 1), dup2(null, 2);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("%.6f %ld\n", cpu, usage.ru_maxrss);
}
EOF
c++ -O2 -o "$work/runone" "$work/runone.cc"

# One run in a directory with its input: "CPU_SECONDS PEAK_KIB". The directory is emptied of
# what a run of deduktion or beweis writes (in a directory marked .fresh the protocol too),
# before the run, not in its time.
run() {
  local dir=$1 input=$2
  shift 2
  rm -f "$dir"/b-proto.mat "$dir"/D-INTERN.MAT "$dir"/[AEDI].MAT "$dir"/m-proto.mat "$dir"/out
  [ -f "$dir/.fresh" ] && rm -f "$dir/D-PROTO.MAT"
  (cd "$dir" && "$work/runone" "$input" "$dir/out" "$@")
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# pair WHAT DIR_A INPUT_A DIR_B INPUT_B -- A... -- B...
pair() {
  local what=$1 dirA=$2 inA=$3 dirB=$4 inB=$5
  shift 5
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  : >"$work/pairs"
  run "$dirA" "$inA" "${a[@]}" >/dev/null  # a warm-up of each
  run "$dirB" "$inB" "${b[@]}" >/dev/null
  for _ in $(seq 1 "$runs"); do
    read -r cpuA memA < <(run "$dirA" "$inA" "${a[@]}")
    read -r cpuB memB < <(run "$dirB" "$inB" "${b[@]}")
    echo "$cpuA $memA $cpuB $memB" >>"$work/pairs"
  done
  local ca ma cb mb ratio
  ca=$(awk '{ print $1 }' "$work/pairs" | median)
  ma=$(awk '{ print $2 }' "$work/pairs" | median)
  cb=$(awk '{ print $3 }' "$work/pairs" | median)
  mb=$(awk '{ print $4 }' "$work/pairs" | median)
  ratio=$(awk '{ print ($3 > 0 ? $1 / $3 : 0) }' "$work/pairs" | median)
  printf '%-58s %7.1f ms %7d KiB | %7.1f ms %7d KiB | %5.2fx\n' "$what" "$(awk -v c="$ca" 'BEGIN { print c * 1000 }')" "$ma" \
    "$(awk -v c="$cb" 'BEGIN { print c * 1000 }')" "$mb" "$ratio"
}

# alone WHAT DIR INPUT -- COMMAND...: the medians of one command's runs.
alone() {
  local what=$1 dir=$2 input=$3
  shift 4
  : >"$work/alone"
  run "$dir" "$input" "$@" >/dev/null
  for _ in $(seq 1 "$runs"); do run "$dir" "$input" "$@" >>"$work/alone"; done
  printf '%-58s %7.1f ms %7d KiB\n' "$what" "$(awk '{ print $1 }' "$work/alone" | median | awk '{ print $1 * 1000 }')" \
    "$(awk '{ print $2 }' "$work/alone" | median)"
}

printf '%-58s %21s | %21s | %s\n' "" "CPU, peak memory" "its floor" "ratio"

# The answers of the hard 20-concept tasks (bench/hard_task.h): 6 VEL, 6 ET, 4 individuals and
# as many premises as asked.
c++ -std=c++20 -O2 -I "$root" -o "$work/task_answers" "$root/bench/task_answers.cc"

# deduktion: a task piped in, against cat writing the same bytes (screen and protocol) to a file.
# deduktion_row WHAT ANSWERS
deduktion_row() {
  local what=$1 answers=$2
  rm -rf "$work/ded" "$work/cat"
  mkdir "$work/ded" "$work/cat"
  (cd "$work/ded" && "$build/deduktion" <"$answers" >screen.txt 2>/dev/null)
  cat "$work/ded/screen.txt" "$work/ded/D-PROTO.MAT" >"$work/cat/both"
  rm -f "$work/ded/"*
  touch "$work/ded/.fresh"
  pair "deduktion, $what / cat of its bytes" "$work/ded" "$answers" "$work/cat" /dev/null "$build/deduktion" -- cat both
  if [ -n "$olderDeduktion" ]; then
    pair "deduktion, $what / the older one" "$work/ded" "$answers" "$work/ded" "$answers" \
      "$build/deduktion" -- "$olderDeduktion"
  fi
}
if wanted deduktion; then
  task >"$work/task.txt"
  deduktion_row "19-premise chain" "$work/task.txt"
  # The largest: 1,016 premises with the links and individuals, the complete protocol.
  "$work/task_answers" 1000 1 >"$work/hard.txt"
  deduktion_row "1,016-premise hard task" "$work/hard.txt"
fi

if wanted beweis; then
  # beweis: the protocol loaded, then ESC, against reading its lines with getline.
  for n in 10000 60000 100000; do
    mkdir "$work/p$n"
    protocol "$n" >"$work/p$n/D-PROTO.MAT"
  done
  printf '\n\033' >"$work/load"
  printf '\n\rx\033' >"$work/prove"
  pair "beweis, 60,099 statements loaded, ESC / a getline loop" "$work/p60000" "$work/load" "$work/p60000" /dev/null \
    "$build/beweis" -- "$work/getline" D-PROTO.MAT
  # The same read as a batch: the list of its statements to a file.
  pair "beweis --liste, 60,099 statements / a getline loop" "$work/p60000" /dev/null "$work/p60000" /dev/null \
    "$build/beweis" --liste -- "$work/getline" D-PROTO.MAT

  # beweis's memory per statement: the slope of the peak over 10^4..10^5 statements.
  small=$(for _ in 1 2 3; do run "$work/p10000" "$work/load" "$build/beweis"; done | awk '{ print $2 }' | median)
  large=$(for _ in 1 2 3; do run "$work/p100000" "$work/load" "$build/beweis"; done | awk '{ print $2 }' | median)
  awk -v s="$small" -v l="$large" 'BEGIN { printf "%-58s %8.0f B a statement (peak %d / %d KiB)\n", "beweis, memory per statement, 10^4..10^5", (l - s) * 1024 / 90000, s, l }'

  if [ -n "$older" ]; then
    pair "beweis, load and first proof / the older beweis" "$work/p60000" "$work/prove" "$work/p60000" "$work/prove" \
      "$build/beweis" -- "$older"
  fi
fi

if wanted modell; then
  # modell on the hard 20-concept tasks (6 VEL, 6 ET, 4 individuals; PREMISES counts those 16 too),
  # typed into deduktion, whose journal is the task file modell reads.
  # m316s3: seed 3, whose countermodels each need a search for one element less.
  for task in 316 616 1016 316s3; do
    premises=${task%s*} seed=1
    [ "$task" = "$premises" ] || seed=${task#*s}
    dir="$work/m$task"
    mkdir "$dir"
    "$work/task_answers" $((premises - 16)) "$seed" >"$dir/answers"
    (cd "$dir" && "$build/deduktion" <answers >screen 2>&1) || { echo "speed.sh: deduktion refused the task of $premises premises" >&2; exit 1; }
    tail -n 2 "$dir/screen" | grep -q -- ' - ENDE - ' || { echo "speed.sh: the task of $premises premises did not end normally" >&2; exit 1; }
    mv "$dir/D-INTERN.MAT" "$dir/T.DED"
    rm -f "$dir"/*.MAT "$dir/screen"
  done
  for task in 316 616 1016 316s3; do
    for args in "" "--json" "-f 3,14,16"; do
      what="modell ${args:-report}, ${task%s*} premises"
      [ "$task" = "${task%s*}" ] || what="$what, seed ${task#*s}"
      [ "$task" = 316 ] || [ "$args" != "-f 3,14,16" ] || continue
      if [ -n "$olderModell" ]; then
        # shellcheck disable=SC2086
        pair "$what / older" "$work/m$task" /dev/null "$work/m$task" /dev/null "$build/modell" $args T.DED -- "$olderModell" $args T.DED
      else
        # shellcheck disable=SC2086
        alone "$what" "$work/m$task" /dev/null -- "$build/modell" $args T.DED
      fi
    done
  done
fi

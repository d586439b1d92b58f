#!/usr/bin/env bash
# Makes the example tasks of data/ by typing each into deduktion and keeping the task file it
# saves, so every example is what the dialogue itself accepted and wrote.
#   bash tools/make_examples.sh [DEDUKTION [DIRECTORY]]   (defaults: build/deduktion, data)
# The tests run it into a directory of their own and compare with data/ byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deduktion=$(realpath "${1:-$root/build/deduktion}")
out=$(realpath "${2:-$root/data}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# example NAME ANSWER...: the answers from the task text question to the one to "weitere
# Prämissen"; the code text is known ("j"), the task is typed ("h"), and it is saved as NAME.
example() {
  local name=$1
  shift
  rm -rf "${work:?}"/*
  if ! (cd "$work" && printf '%s\n' j h "$@" J "$name" | "$deduktion" >screen.txt 2>&1); then
    echo "make_examples.sh: $name: deduktion did not end normally (see below)" >&2
    tail -n 20 "$work/screen.txt" >&2
    exit 1
  fi
  cp "$work/$name.DED" "$out/$name.DED"
}

# The premise lines are I K B: subject, predicate and code (4 alle sind, 8 alle sind nicht,
# 16 einige sind, 32 einige sind nicht). After the premises: confirmed, complete protocol, no
# single fields, no matrix, no further premises.
end=(N J J N N N)

# The classic valid moods, figure by figure (S, M, P: subject, middle and predicate concept).
example BARBARA J 'Barbara (1. Figur): Alle M sind P, alle S sind M, also sind alle S P.' ENDE \
  3 Grieche Mensch sterblich N N N 2 3 4 J 1 2 4 "${end[@]}"
example CELARENT J 'Celarent (1. Figur): Kein M ist P, alle S sind M, also ist kein S P.' ENDE \
  3 Hai Fisch Säugetier N N N 2 3 8 J 1 2 4 "${end[@]}"
example DARII J 'Darii (1. Figur): Alle M sind P, einige S sind M, also sind einige S P.' ENDE \
  3 Haustier Vogel Wirbeltier N N N 2 3 4 J 1 2 16 "${end[@]}"
example FERIO J 'Ferio (1. Figur): Kein M ist P, einige S sind M, also sind einige S nicht P.' ENDE \
  3 Haustier Insekt Wirbeltier N N N 2 3 8 J 1 2 16 "${end[@]}"
example CESARE J 'Cesare (2. Figur): Kein P ist M, alle S sind M, also ist kein S P.' ENDE \
  3 Wal Säugetier Fisch N N N 3 2 8 J 1 2 4 "${end[@]}"
example BAROCO J 'Baroco (2. Figur): Alle P sind M, einige S sind nicht M, also sind einige S nicht P.' ENDE \
  3 Werkstoff Stromleiter Metall N N N 3 2 4 J 1 2 32 "${end[@]}"
example DISAMIS J 'Disamis (3. Figur): Einige M sind P, alle M sind S, also sind einige S P.' ENDE \
  3 Lebewesen Pilz giftig N N N 2 3 16 J 2 1 4 "${end[@]}"
example BOCARDO J 'Bocardo (3. Figur): Einige M sind nicht P, alle M sind S, also sind einige S nicht P.' ENDE \
  3 Tier Vogel Flieger N N N 2 3 32 J 2 1 4 "${end[@]}"
example CALEMES J 'Calemes (4. Figur): Alle P sind M, kein M ist S, also ist kein S P.' ENDE \
  3 Kreis Rechteck Quadrat N N N 3 2 4 J 2 1 8 "${end[@]}"

# A fallacy: the middle concept is the predicate of both premises, so nothing links S and P.
example TRUGSCHLUSS J 'Kein gültiger Schluss: Alle S sind M, alle P sind M; ob alle S P sind, bleibt offen.' ENDE \
  3 Hund Tier Katze N N N 1 2 4 J 3 2 4 "${end[@]}"

# ODER and UND: Mensch is Mann ODER Frau, Mädchen is Kind UND Frau.
example VEL-ET J 'Begriffe mit ODER und UND: Mensch = Mann ODER Frau, Mädchen = Kind UND Frau.' ENDE \
  6 Mann Frau Mensch sterblich Kind Mädchen J 1 1 2 3 J 1 5 2 6 N 1 4 4 J 2 4 4 "${end[@]}"

# An individual: Sokrates.
example SOKRATES J 'Ein Individuum: Sokrates ist ein Mensch, alle Menschen sind sterblich.' ENDE \
  3 Sokrates Mensch sterblich N N J 1 1 1 2 4 J 2 3 4 "${end[@]}"

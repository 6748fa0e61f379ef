#!/usr/bin/env bash
# What a voice switch costs: a dialogue that changes voices on every line
# (<-d:f1>, <-d:m2>, ... with the bundled HTS voices) rendered by
# `yomiage -o`, against the same lines in one voice. Each switch unloads one
# copy of the engine, loads another and has it read its voice file. Reports
# the cost of one switch in milliseconds of CPU, and all of them as a share
# of the dialogue's length.
#
#   bench/voice_switch.sh [build-folder] [lines] [repeats]
#
# Goal: a switch costs well under 1 % of the line it starts.
set -euo pipefail
# shellcheck source=bench/cpu_time.sh
source "$(dirname "$0")/cpu_time.sh"

build=${1:-build}
lines=${2:-40}
repeats=${3:-5}
yomiage="$build/yomiage"
[ -x "$yomiage" ] || { echo "no $yomiage: build first" >&2; exit 1; }
for voice in f1 m2; do
  [ -f "$build/dll/$voice/AquesTalk.dll" ] || { echo "no voice $voice in $build/dll" >&2; exit 1; }
done
command -v soxi >/dev/null || { echo "soxi is missing (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sentences=('きょうわ/いい/てんきですね。' 'ほんとーに/そうですね。')
for k in $(seq 0 $((lines - 1))); do
  voice=$([ $((k % 2)) -eq 0 ] && echo f1 || echo m2)
  printf '<-d:%s>%s\n' "$voice" "${sentences[k % 2]}" >> "$work/dialogue.txt"
  printf '%s\n' "${sentences[k % 2]}" >> "$work/monologue.txt"
done

best_dialogue="" best_monologue=""
for _ in $(seq "$repeats"); do
  best_dialogue=$(smaller "$(cpu_seconds "$yomiage" -m:0 -o "$work/dialogue.txt")" "$best_dialogue")
  best_monologue=$(smaller "$(cpu_seconds "$yomiage" -m:0 -o "$work/monologue.txt")" "$best_monologue")
done

awk -v cd="$best_dialogue" -v cm="$best_monologue" -v ad="$(soxi -D "$work/dialogue.wav")" \
    -v lines="$lines" -v repeats="$repeats" 'BEGIN {
  switch_ms = (cd - cm) * 1000 / lines
  printf "%d lines, best of %d runs each\n", lines, repeats
  printf "%-40s %8.3f s CPU\n", "dialogue, a voice switch on every line", cd
  printf "%-40s %8.3f s CPU\n", "the same lines in one voice", cm
  printf "one switch: %.1f ms; all switches: %.2f %% of the dialogue'"'"'s %.1f s\n",
         switch_ms, (cd - cm) * 100 / ad, ad
  printf "goal: a switch under 1 %% of its line (%.0f ms): %s\n", ad * 10 / lines,
         (switch_ms < ad * 10 / lines) ? "met" : "MISSED"
}'

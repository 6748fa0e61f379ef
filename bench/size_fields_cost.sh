#!/usr/bin/env bash
# The cost of keeping the WAV header's size fields up to date after every
# write, set against a long render with the bundled voice: the render's
# writes (at most one for each phrase and one for each pause) times the cost
# of one update (build/bench/size_fields_bench), as a share of the render's
# time (best of the repeats).
#
#   bench/size_fields_cost.sh [build-folder] [repeats]
#
# Goal: under 1 % of the run's time.
set -euo pipefail

build=${1:-build}
repeats=${2:-3}
yomiage="$build/yomiage"
bench="$build/bench/size_fields_bench"
[ -x "$yomiage" ] && [ -x "$bench" ] || { echo "no $yomiage or $bench: build first" >&2; exit 1; }
[ -f "$build/dll/default/AquesTalk.dll" ] || { echo "no bundled engine in $build/dll/default" >&2; exit 1; }
command -v soxi >/dev/null || { echo "soxi is missing (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
examples="$(dirname "$0")/../examples"
for _ in $(seq 30); do cat "$examples/story-utf8.txt"; done > "$work/long.txt"

best=""
for _ in $(seq "$repeats"); do
  start=$(date +%s.%N)
  LC_ALL=C.UTF-8 "$yomiage" -o "-f:$work/long.wav" "$work/long.txt" > "$work/console.txt"
  end=$(date +%s.%N)
  best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
done

phrases=$(grep -c '【音声記号】' "$work/console.txt")
statement_pauses=$(grep -o '<-[bB]:' "$work/long.txt" | wc -l)
writes=$((2 * phrases + statement_pauses))
update_ns=$("$bench" --benchmark_format=csv 2>/dev/null | awk -F, '/BM_UpdateSizeFields/ { print $3 }')
audio=$(soxi -D "$work/long.wav")

awk -v run="$best" -v writes="$writes" -v ns="$update_ns" -v audio="$audio" 'BEGIN {
  cost = writes * ns / 1e9
  share = 100 * cost / run
  printf "render: %.1f s of audio in %.3f s, at most %d writes\n", audio, run, writes
  printf "one update of the size fields: %.2f us; all of them: %.4f s, %.3f %% of the run\n",
         ns / 1000, cost, share
  printf "goal < 1 %%: %s\n", (share < 1) ? "met" : "MISSED"
}'

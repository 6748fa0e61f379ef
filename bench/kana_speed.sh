#!/usr/bin/env bash
# yomiage-kana's speed and memory: the whole command on a text of about
# 5 MB (the example story and ordinary sentences, repeated), one short
# sentence end to end, and the peak resident memory of the big run.
#   bench/kana_speed.sh [build folder]     (default: build)
# Goals: at least 2 MB/s, a short sentence in 30 ms, at most 150 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
kana=$build/yomiage-kana
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Lines of every kind the converter meets: kanji and kana, numbers with
# counters, Latin words, brackets, a control statement.
{
  grep -v '^<-' examples/text/story.txt
  printf '%s\n' '依存パッケージにより選ばれたパッケージ (例えば、gcc による gcc-10)' \
    'デフォルト値は 15 で、これは (再送のタイムアウトに依存するが) およそ 13〜30 分程度の期間に対応する。' \
    '<-S:120>午後3時30分に、2,500円の本を3冊買いました。' \
    'Unix プログラミングに関しても学べるいくつかのポインターも含まれています。'
} >"$tmp/unit.txt"
while [ "$(stat -c %s "$tmp/big.txt" 2>/dev/null || echo 0)" -lt 5000000 ]; do
  cat "$tmp/unit.txt" >>"$tmp/big.txt"
done
bytes=$(stat -c %s "$tmp/big.txt")

best=""
for _ in 1 2 3; do
  start=$(date +%s.%N)
  "$kana" "$tmp/big.txt" >"$tmp/out.txt"
  end=$(date +%s.%N)
  best=$(awk -v a="$end" -v b="$start" -v c="$best" 'BEGIN { t = a - b; print (c == "" || t < c) ? t : c }')
done
in_lines=$(wc -l <"$tmp/big.txt")
out_lines=$(wc -l <"$tmp/out.txt")
[ "$in_lines" = "$out_lines" ] || { echo "lines in $in_lines, out $out_lines" >&2; exit 1; }
awk -v b="$bytes" -v t="$best" 'BEGIN { printf "big text: %.1f MB in %.2f s wall: %.2f MB/s (goal >= 2)\n", b / 1e6, t, b / 1e6 / t }'

peak=$(/usr/bin/env time -f '%M' "$kana" "$tmp/big.txt" 2>&1 >/dev/null | tail -1)
awk -v k="$peak" 'BEGIN { printf "peak resident memory: %.0f MB (goal <= 150)\n", k / 1024 }'

echo '今日は良い天気ですね。' >"$tmp/short.txt"
best=""
for _ in $(seq 20); do
  start=$(date +%s%N)
  "$kana" "$tmp/short.txt" >/dev/null
  end=$(date +%s%N)
  t=$(( (end - start) / 1000 ))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
done
awk -v t="$best" 'BEGIN { printf "one short sentence: %.1f ms wall, best of 20 (goal <= 30)\n", t / 1000 }'

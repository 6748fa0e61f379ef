#!/usr/bin/env bash
# The level of every bundled voice at volume 100: the same script rendered
# with each voice folder by `yomiage -f`, and for each render its peak, its
# clipped samples, its offset, its RMS level and its loudness
# (bench/voice_levels.py). The engine's gains in common/Voices.cpp come from
# these figures: every voice at one loudness, peaks at or below -1 dBFS,
# nothing clipped, no offset.
#
#   bench/voice_levels.sh [build-folder]     (KEEP=folder keeps the renders there)
set -euo pipefail
build=${1:-build}
yomiage="$build/yomiage"
[ -x "$yomiage" ] || { echo "no $yomiage: build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The example story's sentences, its loudest line among them, a question and
# some phrases of every kind, some 40 seconds of speech.
script='むか'"'"'しむかし、あ'"'"'るところに、おじいさんと/おばあさんが/すんでいま'"'"'した。
おじいさんわ/や'"'"'まえ/しばかりに、おばあさんわ/か'"'"'わえ/せんた_くに/いきま'"'"'した。
どんぶらこ、どんぶらこ。
おお'"'"'きな/も'"'"'もが/ながれて/きま'"'"'した。
まあ、なんて/おお'"'"'きな/も'"'"'もでしょう？
おばあさんわ/も'"'"'もを/ひろいあげて、いええ/もちかえりま'"'"'した。
きょうわ/とても/い'"'"'い/て'"'"'んきですね。わたしわ/まいにち/がっこうえ/いきま'"'"'す。
ほんとうに/そうで_すか？ あした/また/あいましょう。'

voices=()
for library in "$build"/dll/*/AquesTalk.dll; do
  voices+=("$(basename "$(dirname "$library")")")
done
for voice in "${voices[@]}"; do
  printf '<-d:%s>\n%s\n' "$voice" "$script" >"$work/$voice.txt"
  LC_ALL=C.UTF-8 "$yomiage" -m:0 "-f:$work/$voice.wav" "$work/$voice.txt" >/dev/null
done
files=()
for voice in "${voices[@]}"; do files+=("$work/$voice.wav"); done
python3 -B "$(dirname "$0")/voice_levels.py" "${files[@]}"
[ -z "${KEEP:-}" ] || cp "${files[@]}" "$KEEP"

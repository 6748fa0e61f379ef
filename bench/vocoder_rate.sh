#!/usr/bin/env bash
# The HTS voice vocoded two ways: by the engine's own vocoder at 16 kHz
# from each frame's mel-cepstrum brought to the 0-8 kHz band, as the engine
# does by default, against libhtsengine's vocoder at the voice's own rate
# (48 kHz, YOMIAGE_HTS_VOICE_RATE=1); both resampled to the output rate,
# 8 kHz unless a third argument asks for 16000. A fixed set
# of sentences in each HTS voice folder, rendered by
# `yomiage -o` both ways and compared frame by frame
# (build/bench/compare_renders): the length difference in frames of 5 ms,
# the median pitch difference on frames both call voiced, in half-tones,
# and the mean log-spectral distance over 0-3.8 kHz (0-7.6 kHz at 16000 Hz)
# on those frames, in decibels. Then the CPU time of a long script both ways.
#
# Each phrase is rendered as a file of its own: the program writes a
# file's first phrase whole, and later ones from their first sample that is
# not zero, which the noise of the opening silence moves by a few samples
# from render to render; frames a few samples apart already differ by
# tenths of a decibel.
#
# The floor: each vocoder against itself with other noise
# (YOMIAGE_HTS_NOISE_SEED), the distance that a perfect copy of the spectra
# whose noise is drawn independently would score. libhtsengine's noise is
# drawn that many frames later, 20 frames (100 ms), more than the analysis
# window, so that no window holds the same noise twice.
#
#   bench/vocoder_rate.sh [build-folder] [repeats] [8000|16000]
#
# Goals for the engine's vocoder: the same length within 1 frame per phrase,
# the pitch within 0.3 half-tones, the spectra within 1.5 dB at 8000 Hz and
# 3 dB at 16000 Hz, where the voice's upper band is noise in voiced frames.
set -euo pipefail
# shellcheck source=bench/cpu_time.sh
source "$(dirname "$0")/cpu_time.sh"

build=${1:-build}
repeats=${2:-3}
rate=${3:-8000}
case $rate in
  8000) goal=1.5 ;;
  16000) goal=3 ;;
  *) echo "rate: 8000 or 16000" >&2; exit 2 ;;
esac
yomiage="$build/yomiage"
compare="$build/bench/compare_renders"
for file in "$yomiage" "$compare"; do
  [ -x "$file" ] || { echo "no $file: build first" >&2; exit 1; }
done
voices=(default m1 m2 f1 f2 f1-angry f1-sad)
for voice in "${voices[@]}"; do
  [ -f "$build/dll/$voice/AquesTalk.dll" ] || { echo "no voice $voice in $build/dll" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Accents on every mora position, flat phrases, devoicing, a question inside
# and at the end, long vowels, っ and ん, pauses.
sentences=(
  "きょ'ーわ/い'い/てんきで'_すね。ちょ'っと/さ'んぽに/いきませ'んか？"
  "ら'ーめんを/たべた'いで_す"
  "あな'たわ/だれ'で_すか？わたしわ/やまだで'_す。"
  "ぼ'くの/ともだちが/きっぷお/かいま'_した、で'も/でんしゃわ/もーで'て/いま'_した。"
  "み'どりの、はな？"
  "むかしむかし、あ'るところに、おじ'いさんと/おば'あさんが/す'んでいま'した。"
  "ま'め/まめ/みど'り/いの'ちが/ともだち"
)
# The phrases of a sentence, one a line, each with its mark.
phrases_in() {
  local text=${1//、/$'、\n'}
  text=${text//。/$'。\n'}
  text=${text//？/$'？\n'}
  printf '%s\n' "$text" | sed '/^$/d'
}
other_noise=20

# Renders every phrase of every sentence in `voice` four ways: by the
# engine's vocoder and by libhtsengine, each with the usual noise and with
# other noise. Files $work/VOICE-K-J-{own,voice-rate,own-other,voice-rate-other}.wav.
render_voice() {
  local voice=$1 k j phrase
  for k in "${!sentences[@]}"; do
    j=0
    while read -r phrase; do
      local base="$work/$voice-$k-$j"
      printf '<-d:%s>\n%s\n' "$voice" "$phrase" > "$base.txt"
      "$yomiage" -r:"$rate" -m:0 -o "$base.txt" >/dev/null
      mv "$base.wav" "$base-own.wav"
      YOMIAGE_HTS_VOICE_RATE=1 "$yomiage" -r:"$rate" -m:0 -o "$base.txt" >/dev/null
      mv "$base.wav" "$base-voice-rate.wav"
      YOMIAGE_HTS_NOISE_SEED=$other_noise "$yomiage" -r:"$rate" -m:0 -o "$base.txt" >/dev/null
      mv "$base.wav" "$base-own-other.wav"
      YOMIAGE_HTS_NOISE_SEED=$other_noise YOMIAGE_HTS_VOICE_RATE=1 "$yomiage" -r:"$rate" -m:0 -o "$base.txt" >/dev/null
      mv "$base.wav" "$base-voice-rate-other.wav"
      j=$((j + 1))
    done < <(phrases_in "${sentences[$k]}")
  done
}

# The pairs `first` against `second` for sentence `k` of `voice`, or for
# all its sentences with k = all.
pairs_of() {
  local voice=$1 k=$2 first=$3 second=$4 file
  local pattern="$work/$voice-$k-*-$first.wav"
  [ "$k" = all ] && pattern="$work/$voice-[0-9]*-*-$first.wav"
  for file in $pattern; do
    printf '%s\n%s\n' "$file" "${file%-"$first".wav}-$second.wav"
  done
}

# compare_renders' last line (all of the pairs) for those pairs.
compare_all() { mapfile -t pairs < <(pairs_of "$@"); "$compare" "${pairs[@]}" | tail -n 1; }

printf '%-8s %-5s %9s %9s %8s %8s %8s\n' voice line "frames" "diff" "F0 ht" "LSD dB" "bands dB"
longest_excess=0
for voice in "${voices[@]}"; do
  render_voice "$voice"
  for line in "${!sentences[@]}" all; do
    read -r _ frames other _ f0 lsd bands < <(compare_all "$voice" "$line" own voice-rate)
    diff=$(awk -v a="$frames" -v b="$other" 'BEGIN { d = a - b; print (d < 0) ? -d : d }')
    if [ "$line" != all ]; then
      excess=$(awk -v d="$diff" -v p="$(phrases_in "${sentences[$line]}" | wc -l)" 'BEGIN { print d - p }')
      longest_excess=$(awk -v a="$excess" -v b="$longest_excess" 'BEGIN { print (a > b) ? a : b }')
    fi
    printf '%-8s %-5s %9.1f %9.2f %8.3f %8.2f %8.2f\n' "$voice" "$line" "$frames" "$diff" "$f0" "$lsd" "$bands"
  done
  echo "$voice $f0 $lsd $bands" >> "$work/totals"
  read -r _ _ _ _ _ own_lsd own_bands < <(compare_all "$voice" all own own-other)
  read -r _ _ _ _ _ voice_rate_lsd voice_rate_bands < <(compare_all "$voice" all voice-rate voice-rate-other)
  printf '%s %s %s %s %s\n' "$voice" "$own_lsd" "$own_bands" "$voice_rate_lsd" "$voice_rate_bands" >> "$work/floors"
done

echo
echo "the floor: each vocoder against itself with other noise, all sentences"
printf '%-8s %16s %16s %16s %16s\n' voice "own: LSD dB" "own: bands dB" "libhts: LSD dB" "libhts: bands dB"
awk '{ printf "%-8s %16.2f %16.2f %16.2f %16.2f\n", $1, $2, $3, $4, $5 }' "$work/floors"
echo

for _ in $(seq 8); do printf '%s\n' "${sentences[@]}"; done > "$work/long.txt"
best_voice_rate="" best_own=""
for _ in $(seq "$repeats"); do
  best_voice_rate=$(smaller "$(cpu_seconds env YOMIAGE_HTS_VOICE_RATE=1 "$yomiage" -r:"$rate" -m:0 -o "$work/long.txt")" "$best_voice_rate")
  best_own=$(smaller "$(cpu_seconds "$yomiage" -r:"$rate" -m:0 -o "$work/long.txt")" "$best_own")
done
audio=$(soxi -D "$work/long.wav")

awk -v excess="$longest_excess" -v goal="$goal" -v audio="$audio" -v slow="$best_voice_rate" -v fast="$best_own" '
  { if ($2 > f0) f0 = $2; if ($3 > lsd) lsd = $3; if ($4 > bands) bands = $4 }
  END {
    printf "length: at most %s frames beyond one per phrase (goal <= 0: %s)\n", excess, (excess <= 0) ? "met" : "MISSED"
    printf "pitch: worst voice %.3f half-tones (goal <= 0.3: %s)\n", f0, (f0 <= 0.3) ? "met" : "MISSED"
    printf "spectra: worst voice %.2f dB (goal <= %s: %s); over 500 Hz bands %.2f dB\n", lsd, goal, (lsd <= goal) ? "met" : "MISSED", bands
    printf "CPU for %.1f s of audio: %.3f s by libhtsengine at 48 kHz (%.0fx real time), %.3f s by the engine'"'"'s vocoder at 16 kHz (%.0fx real time)\n",
           audio, slow, audio / slow, fast, audio / fast
  }' "$work/totals"
awk '
  NR == 1 { low = high = $4; bandsLow = bandsHigh = $5 }
  { if ($4 < low) low = $4; if ($4 > high) high = $4; if ($5 < bandsLow) bandsLow = $5; if ($5 > bandsHigh) bandsHigh = $5 }
  END {
    printf "floor of the spectra: libhtsengine against itself with other noise, %.2f to %.2f dB; over 500 Hz bands %.2f to %.2f dB\n",
           low, high, bandsLow, bandsHigh
  }' "$work/floors"

#!/usr/bin/env bash
# Synthesis speed of the bundled engine, end to end: a long script rendered by
# `yomiage -o`, with every HTS voice file (the male voice in dll/default and
# the female voice's four styles in f1, f2, f1-angry, f1-sad) against
# open_jtalk's command with the same voice file on the same sentences, and
# with the espeak-ng voice (dll/espeak) against espeak-ng's own command with
# the same voice and rate ("ja+f2", pitch 50, 175 words per minute at speed
# 100). Reports seconds of audio per second of CPU, and the ratio of CPU
# times.
#
#   bench/engine_speed.sh [build-folder] [repeats]
#
# Then the male HTS voice at every output rate (-r): 16000 Hz at least 100
# times and 48000 Hz (libhtsengine at the voice's own rate) at least 25
# times faster than real time.
#
# Goals: every HTS voice at least 100 times faster than real time and at most
# 1.0 times open_jtalk's CPU time (it does no text analysis); the espeak-ng
# voice at least 50 times faster than real time and at most 1.2 times
# espeak-ng's CPU time. open_jtalk (Debian's open-jtalk and
# open-jtalk-mecab-naist-jdic) is only needed here, never by the program.
set -euo pipefail
# shellcheck source=bench/cpu_time.sh
source "$(dirname "$0")/cpu_time.sh"

build=${1:-build}
repeats=${2:-3}
yomiage="$build/yomiage"
[ -x "$yomiage" ] || { echo "no $yomiage: build first" >&2; exit 1; }
# The HTS voice folders and the voice file each speaks with.
hts_voices=(default f1 f2 f1-angry f1-sad)
declare -A hts_voice_file=(
  [default]=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice
  [f1]=$build/dll/tohoku-f01-neutral.htsvoice
  [f2]=$build/dll/tohoku-f01-happy.htsvoice
  [f1-angry]=$build/dll/tohoku-f01-angry.htsvoice
  [f1-sad]=$build/dll/tohoku-f01-sad.htsvoice
)
for voice in "${hts_voices[@]}" espeak; do
  [ -f "$build/dll/$voice/AquesTalk.dll" ] || { echo "no bundled engine in $build/dll/$voice" >&2; exit 1; }
done
for tool in espeak-ng soxi open_jtalk; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
dictionary=/var/lib/mecab/dic/open-jtalk/naist-jdic

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Kana, spaces and the marks every reader takes alike (、。？), in UTF-8: the
# program converts it, the other commands read it as it is.
story='むかしむかし、あるところに、おじいさんと おばあさんが すんでいました。おじいさんは やまへ しばかりに、おばあさんは かわへ せんたくに いきました。おばあさんが かわで せんたくを していると、どんぶらこ、どんぶらこと、おおきな ももが ながれてきました。これは いい おみやげに なるわ、と おばあさんは ももを ひろいあげて、いえに もちかえりました。それから どう なったと おもいますか？'
copies=8
for _ in $(seq $copies); do printf '%s\n' "$story"; done > "$work/story.txt"
for voice in "${hts_voices[@]}" espeak; do
  { printf '<-d:%s>\n' "$voice"; cat "$work/story.txt"; } > "$work/$voice-story.txt"
done
printf '%s\n' "$story" > "$work/one-story.txt"
printf 'あ\n' > "$work/one-mora.txt"

# open_jtalk reads one line per run and cannot take the whole script at once,
# so it speaks the story once per run; its start-up (loading the dictionary
# and the voice) is measured on one mora and left out of its figure.
open_jtalk_story() {
  for _ in $(seq $copies); do
    open_jtalk -x "$dictionary" -m "$1" -ow "$work/open_jtalk.wav" "$work/one-story.txt"
  done
}

printf 'script: %d bytes of kana (%d copies of one story), best of %d runs each\n' \
  "$(wc -c < "$work/story.txt")" "$copies" "$repeats"
printf '%-48s %9s %9s %11s\n' "" "audio s" "CPU s" "audio/CPU"
for voice in "${hts_voices[@]}"; do
  file=${hts_voice_file[$voice]}
  best_hts="" best_open_jtalk="" best_startup=""
  for _ in $(seq "$repeats"); do
    best_hts=$(smaller "$(cpu_seconds "$yomiage" -m:0 -o "$work/$voice-story.txt")" "$best_hts")
    best_open_jtalk=$(smaller "$(cpu_seconds open_jtalk_story "$file")" "$best_open_jtalk")
    best_startup=$(smaller "$(cpu_seconds open_jtalk -x "$dictionary" -m "$file" -ow "$work/mora.wav" "$work/one-mora.txt")" "$best_startup")
  done
  awk -v voice="$voice" -v ah="$(soxi -D "$work/$voice-story.wav")" -v ch="$best_hts" \
      -v ao="$(awk -v d="$(soxi -D "$work/open_jtalk.wav")" -v n=$copies 'BEGIN { print d * n }')" \
      -v co="$best_open_jtalk" -v cs="$best_startup" -v copies=$copies 'BEGIN {
    jtalk = co - copies * cs
    printf "%-48s %9.1f %9.3f %10.0fx\n", "yomiage -o, HTS voice (dll/" voice ")", ah, ch, ah / ch
    printf "%-48s %9.1f %9.3f %10.0fx\n", "  open_jtalk, same voice file, without start-up", ao, jtalk, ao / jtalk
    printf "%-48s %9s %9.3f\n", "  (its start-up, once a run)", "", cs
    printf "  %s: %.0fx real time (goal >= 100: %s); CPU %.2f of open_jtalk (goal <= 1.0: %s)\n", voice,
           ah / ch, (ah / ch >= 100) ? "met" : "MISSED", ch / jtalk, (ch / jtalk <= 1.0) ? "met" : "MISSED"
  }'
done

best_espeak_voice="" best_espeak=""
for _ in $(seq "$repeats"); do
  best_espeak_voice=$(smaller "$(cpu_seconds "$yomiage" -m:0 -o "$work/espeak-story.txt")" "$best_espeak_voice")
  best_espeak=$(smaller "$(cpu_seconds espeak-ng -v ja+f2 -p 50 -s 175 -w "$work/espeak.wav" -f "$work/story.txt")" "$best_espeak")
done
awk -v aev="$(soxi -D "$work/espeak-story.wav")" -v cev="$best_espeak_voice" \
    -v ae="$(soxi -D "$work/espeak.wav")" -v ce="$best_espeak" 'BEGIN {
  printf "%-48s %9.1f %9.3f %10.0fx\n", "yomiage -o, espeak-ng voice (dll/espeak)", aev, cev, aev / cev
  printf "%-48s %9.1f %9.3f %10.0fx\n", "espeak-ng -v ja+f2 -p 50 -s 175 -w", ae, ce, ae / ce
  printf "espeak-ng voice: %.0fx real time (goal >= 50: %s); CPU %.2f of espeak-ng (goal <= 1.2: %s)\n",
         aev / cev, (aev / cev >= 50) ? "met" : "MISSED", cev / ce, (cev / ce <= 1.2) ? "met" : "MISSED"
}'

printf '%-48s %9s %9s %11s\n' "male HTS voice (dll/default) at -r:" "audio s" "CPU s" "audio/CPU"
for rate in 8000 16000 22050 24000 44100 48000; do
  best_rate=""
  for _ in $(seq "$repeats"); do
    best_rate=$(smaller "$(cpu_seconds "$yomiage" -m:0 -r:$rate -o "$work/default-story.txt")" "$best_rate")
  done
  awk -v rate="$rate" -v a="$(soxi -D "$work/default-story.wav")" -v c="$best_rate" 'BEGIN {
    goal = rate == 16000 ? 100 : (rate == 48000 ? 25 : 0)
    printf "%-48s %9.1f %9.3f %10.0fx", "  " rate " Hz", a, c, a / c
    if (goal > 0) printf " (goal >= %d: %s)", goal, (a / c >= goal) ? "met" : "MISSED"
    printf "\n"
  }'
done

#!/usr/bin/env bash
# Whether every HTS voice folder's pitch falls where the notation puts the
# accent nucleus: the phrases of bench/accent_phrases.txt (110 accented
# phrases of 2 to 6 morae, the nucleus on every place from the first to the
# fifth, words with the nucleus on their last mora followed by a particle,
# devoiced morae, ー, ん and っ; 20 flat phrases) rendered one by one at
# speed 100 through the built engine (dll/<voice>/AquesTalk.dll, at 16 kHz,
# the rate the engine vocodes at: its 8 kHz images are these, resampled) and
# judged by build/bench/accent_falls from the images' pitch tracks.
#
#   bench/accent_falls.sh [build-folder] [voice ...]
#
# The rule, per phrase:
# - Each mora is timed by the voice file's own state durations, as the engine
#   uses them at speed 100 (its opening silence cut to 25 ms), and tracked
#   every 10 ms (autocorrelation; 30 ms windows up to 260 Hz for the male
#   voices, 20 ms ones up to 700 Hz for the female ones, whose short quiet ん
#   after a loud nucleus a longer window reads at the nucleus's pitch;
#   windows more than 34 dB below the loudest are quiet). A window's candidate periods are the lags at peaks of
#   its correlation nearly as good as the best one; of them the one nearest
#   the pitch the engine vocoded there is taken (shaped by the engine's own
#   code; the folder's shift of m1 and m2 measured), where one is within a
#   half-tone; otherwise the best-correlated one, and the frame is counted
#   as one whose sound does not follow its pitch. A high voice's harmonics
#   make other lags correlate about as well as its period: two thirds of it
#   where the third harmonic dominates, half of it, or three periods where
#   whole samples at 8 kHz miss a short period; taken as they come, they
#   put the fall in the wrong place.
# - A mora's pitch is the median, in half-tones, of the voiced frames centred
#   in the later half of its span, where its vowel is; of the whole span
#   where that half has fewer than 2 voiced frames. A mora with fewer than 2
#   voiced frames has no pitch (devoiced morae, っ) and is left out: drops
#   are taken between one voiced mora and the next voiced one.
# - An accented phrase puts its fall where the notation says when
#   1. the drop from the nucleus mora (or the last voiced mora before it) to
#      the next voiced mora is at least 1 half-tone,
#   2. no drop between voiced morae up to the nucleus exceeds 0.5 half-tone
#      (the pitch holds until the nucleus), and
#   3. no drop after it is larger (the fall is the largest one: a voice that
#      sinks a little after the nucleus and falls later puts its fall later).
# - A flat phrase has no drop of 1 half-tone or more.
# Prints the phrases that miss (with the pitch of each mora and why), then
# per voice the count of accented phrases that fall where they should and of
# flat phrases that stay flat, and how many tracked frames do not follow
# the pitch the engine gave them. ACCENT_FALLS_RENDERED=1 judges that pitch
# itself instead of the images (see bench/AccentFalls.cpp).
set -euo pipefail

build=${1:-build}
shift || true
voices=("$@")
[ ${#voices[@]} -gt 0 ] || voices=(default m1 m2 f1 f2 f1-angry f1-sad)
tool="$build/bench/accent_falls"
[ -x "$tool" ] || { echo "no $tool: build the target accent_falls first" >&2; exit 1; }
phrases="$(dirname "$0")/accent_phrases.txt"
male=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice
declare -A voice_file=(
  [default]=$male [m1]=$male [m2]=$male
  [f1]=$build/dll/tohoku-f01-neutral.htsvoice
  [f2]=$build/dll/tohoku-f01-happy.htsvoice
  [f1-happy]=$build/dll/tohoku-f01-happy.htsvoice
  [f1-angry]=$build/dll/tohoku-f01-angry.htsvoice
  [f1-sad]=$build/dll/tohoku-f01-sad.htsvoice
)
summary=()
for voice in "${voices[@]}"; do
  file=${voice_file[$voice]:-}
  [ -n "$file" ] && [ -f "$file" ] || { echo "no HTS voice file for $voice" >&2; exit 1; }
  engine="$build/dll/$voice/AquesTalk.dll"
  [ -f "$engine" ] || { echo "no bundled engine in $build/dll/$voice" >&2; exit 1; }
  highest=260
  case $voice in f*) highest=700 ;; esac
  out=$("$tool" "$engine" "$file" "$highest" < "$phrases")
  echo "== $voice"
  grep -v '^ok' <<<"$out" | grep -v '^accented' | grep -v '^frames' || true
  astray=$(grep '^frames' <<<"$out" | grep -o '[0-9]* of [0-9]*$')
  summary+=("$(printf '%-9s %s, frames astray %s' "$voice" "$(tail -n 1 <<<"$out")" "$astray")")
done
echo "== falls where the notation puts them"
printf '%s\n' "${summary[@]}"

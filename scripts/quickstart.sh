#!/usr/bin/env bash
# Sets everything up, renders the example scripts to WAV files with the
# bundled voice, converts the example story in ordinary Japanese to the
# notation and renders it too, and plays one of them where a sound device
# exists.
set -euo pipefail
cd "$(dirname "$0")/.."

"$PWD/scripts/build.sh"

mkdir -p out
for script in examples/*.txt; do
  name=$(basename "$script" .txt)
  echo "== $script -> out/$name.wav"
  build/yomiage -o "-f:out/$name.wav" "$script"
done

# Ordinary Japanese text: converted to the notation, then spoken.
echo "== examples/text/story.txt -> out/story-kana.txt -> out/story-text.wav"
build/yomiage-kana examples/text/story.txt >out/story-kana.txt
build/yomiage -m:0 -f:out/story-text.wav out/story-kana.txt

if aplay -l 2>/dev/null | grep -q '^card'; then
  echo "== playing examples/story-utf8.txt"
  build/yomiage examples/story-utf8.txt
else
  echo "== no sound device here: listen to the files in out/ instead"
fi

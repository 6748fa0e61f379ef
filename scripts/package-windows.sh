#!/usr/bin/env bash
# Builds both Windows targets and packs one zip for each:
#   out/windows/yomiage-windows-x86.zip   (32-bit: loads a 32-bit engine DLL)
#   out/windows/yomiage-windows-x64.zip   (64-bit: loads a 64-bit engine DLL)
# Each holds, in a folder yomiage\: yomiage.exe; the bundled engine as
# dll\<voice>\AquesTalk.dll for every voice the build made, and the HTS
# voices' data in dll\, which every voice folder reaches; yomiage-kana.exe
# with MeCab's dictionary and the converter's settings for it in dic\ and
# skkdic's SKK-JISYO.L (English words in katakana) in skk\;
# README.md and the engine's README; the examples; and in licences\ the
# licence and attribution texts of the program, the voice data, the
# dictionary and the libraries linked in.
set -euo pipefail
cd "$(dirname "$0")/.."

"$PWD/scripts/build-windows.sh"

dictionary=/var/lib/mecab/dic/open-jtalk/naist-jdic
out=$PWD/out/windows
mkdir -p "$out"
for target in win32:i686:x86 win64:x86_64:x64; do
  IFS=: read -r build arch name <<<"$target"
  triplet=$arch-w64-mingw32
  stage=$(mktemp -d)
  top=$stage/yomiage
  mkdir -p "$top/dll" "$top/engine" "$top/examples" "$top/licences"
  "$triplet-strip" -o "$top/yomiage.exe" "build-$build/yomiage.exe"
  "$triplet-strip" -o "$top/yomiage-kana.exe" "build-$build/yomiage-kana.exe"
  # The dictionary's files as Debian's package has them (the same on every
  # little-endian machine), beside the settings the converter carries.
  mkdir "$top/dic"
  cp "$dictionary"/{sys.dic,matrix.bin,char.bin,unk.dic} "$top/dic/"
  cp kana/analysis/dicrc "$top/dic/"
  # The English words for Latin words the dictionary lacks, as skkdic has them.
  mkdir "$top/skk"
  cp /usr/share/skk/SKK-JISYO.L "$top/skk/"
  # The voice folders that hold the engine this build made; a library that
  # someone dropped into the build folder to try it out is not packed. The
  # engine is stripped once: strip stamps the time into each file it writes.
  engine=build-$build/dll/default/AquesTalk.dll
  "$triplet-strip" -o "$stage/AquesTalk.dll" "$engine"
  for library in "build-$build"/dll/*/AquesTalk.dll; do
    cmp -s "$library" "$engine" || continue
    voice=$(basename "$(dirname "$library")")
    mkdir "$top/dll/$voice"
    cp "$stage/AquesTalk.dll" "$top/dll/$voice/"
  done
  cp "build-$build"/dll/*.htsvoice "$top/dll/"
  cp README.md "$top/"
  cp engine/README.md "$top/engine/"
  cp -r examples/. "$top/examples/"

  licences=$top/licences
  cp packaging/windows-licences.txt "$licences/README.txt"
  cp /usr/share/common-licenses/GPL-3 "$licences/GPL-3.txt"
  cp /usr/share/doc/hts-voice-nitech-jp-atr503-m001/copyright "$licences/hts-voice-nitech-jp-atr503-m001.txt"
  cat voices/tohoku-f01/README.md voices/tohoku-f01/COPYRIGHT.txt >"$licences/hts-voice-tohoku-f01.txt"
  # The full text of CC BY 4.0, as the Debian package's copyright file has it.
  awk 'on { sub(/^ /, ""); sub(/^\.$/, ""); print } previous == "" && $0 == "License: CC-BY-4.0" { on = 1 }
       { previous = $0 }' packaging/copyright >"$licences/CC-BY-4.0.txt"
  cp /usr/share/doc/open-jtalk-mecab-naist-jdic/copyright "$licences/open-jtalk-mecab-naist-jdic.txt"
  cp /usr/share/doc/skkdic/copyright "$licences/skkdic.txt"
  cp -r "build-windows-libs/$triplet/licences/." "$licences/"
  cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64-runtime.txt"
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/gcc-runtime.txt"

  rm -f "$out/yomiage-windows-$name.zip"
  (cd "$stage" && zip -q -X -r "$out/yomiage-windows-$name.zip" yomiage)
  rm -rf "$stage"
  echo "$out/yomiage-windows-$name.zip"
done

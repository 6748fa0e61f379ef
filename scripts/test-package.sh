#!/usr/bin/env bash
# Checks yomiage as users install it:
#  1. the manual pages render without warnings;
#  2. `cmake --install build` into a temporary prefix gives the package's
#     layout, and the program speaks from there with every voice the build made;
#  3. the Debian package passes lintian without errors, installs with apt-get,
#     speaks from /usr/bin/yomiage with every voice, converts a text with
#     /usr/bin/yomiage-kana into notation that it speaks, has its manual pages,
#     and `apt-get purge` leaves nothing of it behind.
# Installs and removes the package on this machine: run it as root or with
# sudo. CI runs it after the other tests.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"
}
installed() { dpkg-query -W -f='${Status}' yomiage 2>/dev/null | grep -q "install ok installed"; }

"$PWD/scripts/install-deps.sh" --package-checks
"$PWD/scripts/build.sh"
"$PWD/scripts/package-deb.sh"
deb=$(echo out/yomiage_*.deb)

tmp=$(mktemp -d)
ours=0  # whether this run installed the package, and so must take it away
cleanup() {
  if [ $ours -eq 1 ] && installed; then apt purge yomiage >/dev/null; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# check_speech <wav> <seconds>: an 8000 Hz mono 16-bit WAV file at least that
# long, with speech in it rather than silence.
check_speech() {
  local wav=$1 seconds=$2
  [ "$(soxi -r "$wav")" = 8000 ] && [ "$(soxi -c "$wav")" = 1 ] && [ "$(soxi -b "$wav")" = 16 ] ||
    fail "$wav is not 8000 Hz mono 16-bit"
  awk -v d="$(soxi -D "$wav")" -v min="$seconds" 'BEGIN { exit !(d >= min) }' ||
    fail "$wav lasts $(soxi -D "$wav") s, less than $seconds s"
  local rms
  rms=$(sox "$wav" -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }')
  awk -v r="$rms" 'BEGIN { exit !(r >= 0.02) }' || fail "$wav holds no speech (RMS amplitude $rms)"
}

# check_install <program> <its folder> <build folder>: the installed program
# renders the example script, and speaks with each voice of the build.
check_install() {
  local program=$1 folder build=$3 out=$tmp/run
  folder=$(realpath "$2")
  rm -rf "$out" && mkdir "$out"

  cp examples/story-utf8.txt "$out/story.txt"
  "$program" -o "$out/story.txt" >/dev/null
  check_speech "$out/story.wav" 10

  local built found voice log
  built=$(cd "$build/dll" && echo */)
  found=$(cd "$folder/dll" && echo */)
  [ "$built" = "$found" ] || fail "$folder/dll holds $found; the build made $built"
  for voice in $built; do
    voice=${voice%/}
    printf '<-d:%s>こんにちは、げんきですか？' "$voice" >"$out/$voice.txt"
    # Messages in the program's own Shift-JIS under the C locale.
    log=$(LC_ALL=C "$program" "-f:$out/$voice.wav" "$out/$voice.txt" | iconv -f CP932 -t UTF-8)
    if grep -q 'の呼び出しに失敗しました' <<<"$log" ||
       { [ "$voice" != default ] && ! grep -qxF "【話者変更】$folder/dll/$voice/AquesTalk.dll" <<<"$log"; }; then
      fail "voice $voice did not load from $folder:"$'\n'"$log"
    fi
    check_speech "$out/$voice.wav" 1
  done
}

# check_converter <converter> <program>: the converter writes the example
# text in the notation, leaves no private folder in $TMPDIR, and the program
# speaks what it wrote.
check_converter() {
  local converter=$1 program=$2 out=$tmp/kana
  rm -rf "$out" && mkdir -p "$out/tmp"
  cp examples/text/story.txt "$out/story.txt"
  # An old time stamp on the folder shows whether anything was made in it.
  # No user dictionary of this machine's takes part.
  touch -d @0 "$out/tmp"
  TMPDIR=$out/tmp XDG_CONFIG_HOME=$out "$converter" "$out/story.txt" >"$out/story-kana.txt" ||
    fail "$converter failed on examples/text/story.txt"
  # It made its folder of dictionary links there, and took it away.
  [ "$(stat -c %Y "$out/tmp")" != 0 ] || fail "$converter made no folder in \$TMPDIR"
  [ -z "$(ls -A "$out/tmp")" ] || fail "$converter left in \$TMPDIR: $(ls -A "$out/tmp")"

  # A line for each line; control statements as written, every other line
  # notation with at least one accent.
  [ "$(wc -l <"$out/story-kana.txt")" = "$(wc -l <"$out/story.txt")" ] ||
    fail "$converter wrote $(wc -l <"$out/story-kana.txt") lines for $(wc -l <"$out/story.txt")"
  diff <(grep -x '<-.*>' "$out/story.txt") <(grep -x '<-.*>' "$out/story-kana.txt") >/dev/null ||
    fail "$converter changed the control statements"
  local bad
  bad=$(grep -vx '<-.*>' "$out/story-kana.txt" | LC_ALL=C.UTF-8 grep -vxP "[\p{Hiragana}ー、。？'/_]*'[\p{Hiragana}ー、。？'/_]*") || true
  [ -z "$bad" ] || fail "$converter wrote lines that are no notation:"$'\n'"$bad"

  "$program" -o "$out/story-kana.txt" >/dev/null
  check_speech "$out/story-kana.wav" 10
}

# deb_layout <.deb> and prefix_layout <folder>: one line per entry below /usr
# of the package or below the folder, "path type [link target]".
deb_layout() {
  dpkg-deb -c "$1" | awk '{ t = substr($1, 1, 1); p = $6; sub("^\\./usr/?", "", p); sub("/$", "", p)
    if (p == "") next; print p, (t == "-" ? "f" : t), (t == "l" ? $8 : "") }' | sed 's/ $//' | sort
}
prefix_layout() {
  (cd "$1" && find . -mindepth 1 -printf '%P %y %l\n') | sed 's/ $//' | sort
}

echo "== manual pages"
# Rendered as lintian renders them: the pages hold Japanese, which only a
# UTF-8 device can show.
version=$(dpkg-deb -f "$deb" Version)
for page in build-deb/doc/yomiage.1 build-deb/doc/yomiage-kana.1; do
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  grep -qF "\"yomiage $version\"" "$page" || fail "$page does not name the package's version $version"
done

echo "== dependencies"
# The engine reads the HTS voice's data from Debian's package exactly when it
# was built with libhtsengine.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
hts_voice=hts-voice-nitech-jp-atr503-m001
if readelf -d build-deb/dll/default/AquesTalk.dll | grep -q 'NEEDED.*libHTSEngine'; then
  grep -qw "$hts_voice" <<<"$depends" || fail "the engine speaks with the HTS voice, but the package does not depend on $hts_voice"
else
  ! grep -qw "$hts_voice" <<<"$depends" || fail "the package depends on $hts_voice, which the engine does not use"
fi
# yomiage-kana reads Debian's dictionary, and links MeCab's library.
for needed in open-jtalk-mecab-naist-jdic skkdic libmecab2; do
  grep -qw "$needed" <<<"$depends" || fail "the package does not depend on $needed, which yomiage-kana needs"
done

echo "== cmake --install build --prefix <temporary folder>"
cmake --install build --prefix "$tmp/prefix" >/dev/null
diff <(deb_layout "$deb") <(prefix_layout "$tmp/prefix") ||
  fail "cmake --install and the package differ in layout (< package, > cmake --install)"
check_install "$tmp/prefix/bin/yomiage" "$tmp/prefix/lib/yomiage" build

echo "== lintian $deb"
lintian --fail-on error "$deb"

echo "== apt-get install ./$deb"
if installed; then apt purge yomiage >/dev/null; fi
# Which of the package's paths exist before it is installed (shared folders such as /usr/bin).
dpkg-deb -c "$deb" | awk '{ p = $6; sub("^\\.", "", p); sub("/$", "", p); print p }' >"$tmp/paths"
while read -r path; do [ -e "$path" ] || [ -L "$path" ] || echo "$path"; done <"$tmp/paths" >"$tmp/new-paths"
ours=1
apt install "./$deb" >/dev/null
installed || fail "the package did not install"
check_install /usr/bin/yomiage /usr/lib/yomiage build-deb
check_converter /usr/bin/yomiage-kana /usr/bin/yomiage
for command in yomiage yomiage-kana; do
  [ "$(man -w $command)" = /usr/share/man/man1/$command.1.gz ] || fail "man -w $command gives '$(man -w $command)'"
done

echo "== apt-get purge yomiage"
apt purge yomiage >/dev/null
! installed && ! dpkg-query -W yomiage >/dev/null 2>&1 || fail "dpkg still knows the package after purge"
left=$(while read -r path; do if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi; done <"$tmp/new-paths")
[ -z "$left" ] || fail "left after purge: $left"
for command in yomiage yomiage-kana; do
  ! man -w $command >/dev/null 2>&1 || fail "man -w $command still finds a page after purge"
done

echo "package tests passed"

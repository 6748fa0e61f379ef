#!/usr/bin/env bash
# Checks yomiage as users install it:
#  1. the manual page renders without warnings;
#  2. `cmake --install build` into a temporary prefix gives the package's
#     layout, and the program speaks from there with every voice the build made;
#  3. the Debian package passes lintian without errors, installs with apt-get,
#     speaks from /usr/bin/yomiage with every voice, has its manual page, and
#     `apt-get purge` leaves nothing of it behind.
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

# deb_layout <.deb> and prefix_layout <folder>: one line per entry below /usr
# of the package or below the folder, "path type [link target]".
deb_layout() {
  dpkg-deb -c "$1" | awk '{ t = substr($1, 1, 1); p = $6; sub("^\\./usr/?", "", p); sub("/$", "", p)
    if (p == "") next; print p, (t == "-" ? "f" : t), (t == "l" ? $8 : "") }' | sed 's/ $//' | sort
}
prefix_layout() {
  (cd "$1" && find . -mindepth 1 -printf '%P %y %l\n') | sed 's/ $//' | sort
}

echo "== manual page"
# Rendered as lintian renders it: the page holds Japanese, which only a UTF-8
# device can show.
page=build-deb/doc/yomiage.1
warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "$page: $warnings"
version=$(dpkg-deb -f "$deb" Version)
grep -qF "\"yomiage $version\"" "$page" || fail "$page does not name the package's version $version"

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
[ "$(man -w yomiage)" = /usr/share/man/man1/yomiage.1.gz ] || fail "man -w yomiage gives '$(man -w yomiage)'"

echo "== apt-get purge yomiage"
apt purge yomiage >/dev/null
! installed && ! dpkg-query -W yomiage >/dev/null 2>&1 || fail "dpkg still knows the package after purge"
left=$(while read -r path; do if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi; done <"$tmp/new-paths")
[ -z "$left" ] || fail "left after purge: $left"
! man -w yomiage >/dev/null 2>&1 || fail "man -w yomiage still finds a page after purge"

echo "package tests passed"

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing yomiage need.
#   scripts/install-deps.sh                   -> build, run and test
#   scripts/install-deps.sh --package         -> also make the Debian package
#   scripts/install-deps.sh --package-checks  -> also check it (lintian, man)
#   scripts/install-deps.sh --fuzz            -> also clang and libFuzzer (scripts/fuzz.sh)
# Safe to run again: it does nothing when every package is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libespeak-ng-dev espeak-ng-data libsoxr-dev libsonic-dev
  libhtsengine-dev hts-voice-nitech-jp-atr503-m001
  libmecab-dev open-jtalk-mecab-naist-jdic skkdic
  libasound2-dev alsa-utils
  sox espeak-ng python3
)
# cpack finds the package's dependencies with file and dpkg-shlibdeps.
case "${1:-}" in
  --package) packages+=(dpkg-dev file) ;;
  --package-checks) packages+=(dpkg-dev file lintian man-db) ;;
  --fuzz) packages+=(clang libclang-rt-dev) ;;
esac

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The HTS voice is in Debian's contrib area, which a Debian 12 machine does not
# enable by default; a sources file of our own adds it (Ubuntu has the voice in
# universe).
contrib=/etc/apt/sources.list.d/yomiage-contrib.sources
if grep -qs '^VERSION_CODENAME=bookworm' /etc/os-release && [ ! -e "$contrib" ] &&
   ! grep -rqsE '^(Components:|deb ).*\bcontrib\b' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Enabling Debian's contrib area in $contrib"
  printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' \
    'Suites: bookworm bookworm-updates' 'Components: contrib' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $sudo tee "$contrib" >/dev/null
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# Another apt run (an unattended upgrade, a second script) may hold the lock
# for a while.
apt=($sudo apt-get -o DPkg::Lock::Timeout=300)
"${apt[@]}" update -q
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"

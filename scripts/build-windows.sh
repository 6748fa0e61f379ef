#!/usr/bin/env bash
# Installs what the Windows builds need and cross-builds yomiage.exe, the
# bundled engine (the HTS voices, with the voice data in dll/) and the test
# engine DLL for both Windows targets:
#   build-win32/  32-bit (i686): the build that loads a 32-bit engine DLL
#   build-win64/  64-bit (x86_64)
# The engine's libraries are built first, from Debian's sources
# (scripts/build-windows-libs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

"$PWD/scripts/install-windows-deps.sh"

for target in win32:i686 win64:x86_64; do
  dir=build-${target%%:*}
  triplet=${target##*:}-w64-mingw32
  "$PWD/scripts/build-windows-libs.sh" "$triplet"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-${target##*:}.cmake" \
    -DYOMIAGE_WERROR=ON -DYOMIAGE_WINDOWS_LIBS="$PWD/build-windows-libs/$triplet" \
    -DYOMIAGE_ENGINE=ON -DYOMIAGE_ENGINE_ESPEAK=OFF -DYOMIAGE_KANA=ON >/dev/null
  cmake --build "$dir" -j2
done

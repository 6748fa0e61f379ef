#!/usr/bin/env bash
# Cross-builds the libraries that the bundled engine links on Windows, as
# static libraries, from Debian's own source packages (no Windows binary is
# fetched from anywhere):
#   hts_engine API  (source package htsengine)  the HTS voice's synthesizer
#   soxr            (source package libsoxr)    resampling, here without OpenMP
#
#   scripts/build-windows-libs.sh TRIPLET...    (i686-w64-mingw32, x86_64-w64-mingw32)
#
# Each target gets build-windows-libs/<triplet>/ with include/, lib/ and
# licences/, the licence texts of both libraries.
# The sources are fetched once into build-windows-libs/source/; a target whose
# libraries this version of the script built is left alone.
# scripts/install-windows-deps.sh lists the source packages for apt.
set -euo pipefail
script_version=$(sha256sum "$0" | cut -d' ' -f1)
cd "$(dirname "$0")/.."

root=$PWD/build-windows-libs
source_dir=$root/source

fetch_sources() {
  if compgen -G "$source_dir/htsengine-*/lib/HTS_engine.c" >/dev/null &&
     compgen -G "$source_dir/libsoxr-*/src/soxr.h" >/dev/null; then
    return
  fi
  rm -rf "$source_dir"
  mkdir -p "$source_dir"
  # apt-get unpacks each source package with its Debian patches applied.
  (cd "$source_dir" && apt-get source -q htsengine libsoxr)
}

# The library's own licence files, Debian's copyright file, and which source
# package they came from.
keep_licences() {
  local source=$1 licences=$2 file
  shift 2
  mkdir -p "$licences"
  for file in "$@"; do
    cp "$source/$file" "$licences/$file.txt"
  done
  cp "$source/debian/copyright" "$licences/debian-copyright.txt"
  printf 'Built from Debian'"'"'s source package %s, version %s.\n' \
    "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Source)" \
    "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)" >"$licences/SOURCE.txt"
}

# hts_engine API builds with plain C and no configuration: its Debian patch
# turns the build into a libtool one that would need autoreconf, so the
# library's files are compiled directly, as its own Makefile.mak does for
# Windows. No audio output: the engine only takes the samples. The library's
# own warnings are left to its authors (-w).
build_hts_engine() {
  local triplet=$1 prefix=$2 source build
  source=$(echo "$source_dir"/htsengine-*)
  build=$root/$triplet/build/htsengine
  mkdir -p "$build" "$prefix/include" "$prefix/lib"
  for file in "$source"/lib/*.c; do
    "$triplet-gcc-win32" -O2 -w -DAUDIO_PLAY_NONE -I"$source/include" \
      -c "$file" -o "$build/$(basename "${file%.c}").o"
  done
  "$triplet-ar" rcs "$prefix/lib/libHTSEngine.a" "$build"/*.o
  cp "$source/include/HTS_engine.h" "$prefix/include/"
  keep_licences "$source" "$prefix/licences/hts_engine" COPYING
}

build_soxr() {
  local triplet=$1 prefix=$2 source build arch
  source=$(echo "$source_dir"/libsoxr-*)
  build=$root/$triplet/build/soxr
  arch=${triplet%%-*}
  # With the project's own MinGW toolchain description. The engine asks
  # for high quality, which soxr computes in single precision; its AVX
  # double-precision engine (very high quality) is left out, since MinGW's
  # compilers do not keep the stack aligned as AVX code on Windows needs.
  cmake -S "$source" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DWITH_OPENMP=OFF -DWITH_CR64S=OFF -DWITH_LSR_BINDINGS=OFF \
    -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$build" -j2 >/dev/null
  cmake --install "$build" >/dev/null
  keep_licences "$source" "$prefix/licences/soxr" LICENCE COPYING.LGPL
}

for triplet in "$@"; do
  prefix=$root/$triplet
  [ "$(cat "$prefix/built-by" 2>/dev/null)" = "$script_version" ] && continue
  fetch_sources
  echo "Building hts_engine API and soxr for $triplet"
  rm -rf "$prefix"
  build_hts_engine "$triplet" "$prefix"
  build_soxr "$triplet" "$prefix"
  echo "$script_version" >"$prefix/built-by"
done

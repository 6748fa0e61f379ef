#!/usr/bin/env bash
# Cross-builds the libraries that the bundled engine and the converter link
# on Windows, as static libraries, from Debian's own source packages (no
# Windows binary is fetched from anywhere):
#   hts_engine API  (source package htsengine)  the HTS voice's synthesizer
#   soxr            (source package libsoxr)    resampling, here without OpenMP
#   MeCab           (source package mecab)      yomiage-kana's analyser
#
#   scripts/build-windows-libs.sh TRIPLET...    (i686-w64-mingw32, x86_64-w64-mingw32)
#
# Each target gets build-windows-libs/<triplet>/ with include/, lib/ and
# licences/, the licence texts of the libraries.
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
     compgen -G "$source_dir/libsoxr-*/src/soxr.h" >/dev/null &&
     compgen -G "$source_dir/mecab-*/src/mecab.h" >/dev/null; then
    return
  fi
  rm -rf "$source_dir"
  mkdir -p "$source_dir"
  # apt-get unpacks each source package with its Debian patches applied.
  (cd "$source_dir" && apt-get source -q htsengine libsoxr)
  fetch_mecab
}

# Some mirrors lack MeCab's Debian part. apt has then still fetched the
# upstream tarball and checked it against the checksums of the package's
# .dsc, which names it: it is unpacked as it is, without Debian's patches.
fetch_mecab() {
  (cd "$source_dir" && apt-get source -q mecab) && return
  local checksum
  checksum=$(awk '/^Checksums-Sha256:/ {inside = 1; next} /^[^ ]/ {inside = 0}
                  inside && $3 ~ /\.orig\.tar\./ {print $1 "  " $3}' "$source_dir"/mecab_*.dsc)
  [ -n "$checksum" ] || { echo "MeCab's source package names no upstream tarball" >&2; exit 1; }
  (cd "$source_dir" && sha256sum -c --quiet - <<<"$checksum")
  tar -xf "$source_dir/${checksum##* }" -C "$source_dir"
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
  if [ -f "$source/debian/copyright" ]; then
    cp "$source/debian/copyright" "$licences/debian-copyright.txt"
    printf 'Built from Debian'"'"'s source package %s, version %s.\n' \
      "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Source)" \
      "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)" >"$licences/SOURCE.txt"
  else
    local package
    package=$(basename "$source")
    printf 'Built from the upstream tarball that Debian'"'"'s %s names.\n' \
      "$(cd "$source_dir" && echo "${package%-*}"_*.dsc)" >"$licences/SOURCE.txt"
  fi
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

# The part of MeCab that analyses text (its Makefile.msvc.in lists the
# files; training and dictionary building are left out), compiled directly.
# Its header is made a static library's: without the DLL import
# declarations, and without <windows.h>, which the program's own code never
# sees. 64-bit Windows' size_t is unsigned long long, which MeCab's string
# buffer prints only when told that the type exists.
build_mecab() {
  local triplet=$1 prefix=$2 source build
  source=$(echo "$source_dir"/mecab-*)
  build=$root/$triplet/build/mecab
  mkdir -p "$build" "$prefix/include" "$prefix/lib"
  sed -i '/^#ifdef _WIN32$/,/^#endif$/d' "$source/src/mecab.h"
  printf '%s\n' char_property connector context_id dictionary dictionary_rewriter feature_index \
      iconv_utils libmecab nbest_generator param string_buffer tagger tokenizer utils viterbi writer |
    xargs -P "$(nproc)" -I{} "$triplet-g++-win32" -O2 -w -DHAVE_WINDOWS_H -DHAVE_STDINT_H \
      -DHAVE_UNSIGNED_LONG_LONG_INT -DDIC_VERSION=102 -DVERSION='"0.996"' -DPACKAGE='"mecab"' \
      -DMECAB_DEFAULT_RC='"mecabrc"' -c "$source/src/{}.cpp" -o "$build/{}.o"
  rm -f "$prefix/lib/libmecab.a"
  "$triplet-ar" rcs "$prefix/lib/libmecab.a" "$build"/*.o
  cp "$source/src/mecab.h" "$prefix/include/"
  keep_licences "$source" "$prefix/licences/mecab" BSD COPYING
}

for triplet in "$@"; do
  prefix=$root/$triplet
  [ "$(cat "$prefix/built-by" 2>/dev/null)" = "$script_version" ] && continue
  fetch_sources
  echo "Building hts_engine API, soxr and MeCab for $triplet"
  rm -rf "$prefix"
  build_hts_engine "$triplet" "$prefix"
  build_soxr "$triplet" "$prefix"
  build_mecab "$triplet" "$prefix"
  echo "$script_version" >"$prefix/built-by"
done

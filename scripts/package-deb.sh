#!/usr/bin/env bash
# Builds the Debian package out/yomiage_<version>_<arch>.deb: the program and
# its voices built in build-deb/ with Debian's own compiler and hardening
# flags (as a Debian package build would), without tests or benchmarks, and
# packed by CPack. Install it with: sudo apt-get install ./out/yomiage_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

"$PWD/scripts/install-deps.sh" --package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DYOMIAGE_TESTS=OFF -DYOMIAGE_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build-deb -j"$(nproc)"

mkdir -p out
(cd build-deb && cpack -G DEB -B "$OLDPWD/out" >/dev/null)
rm -rf out/_CPack_Packages
ls out/yomiage_*.deb

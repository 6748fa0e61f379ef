#!/usr/bin/env bash
# Installs what the build needs and builds yomiage.
#   scripts/build.sh              -> build/           (the program, its voices, tests, benchmarks)
#   scripts/build.sh --sanitize   -> build-sanitize/  (the same under the address and UB sanitizers)
#   scripts/build.sh --release    -> build-release/   (the Release build a user makes)
# The project's own builds treat warnings as errors; the Release build is
# configured as a user would, with nothing but the build type.
set -euo pipefail
cd "$(dirname "$0")/.."

"$PWD/scripts/install-deps.sh"

dir=build
flags=(-DYOMIAGE_WERROR=ON)
case "${1:-}" in
  --sanitize)
    dir=build-sanitize
    flags+=(-DYOMIAGE_SANITIZE=ON -DYOMIAGE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    ;;
  --release)
    dir=build-release
    flags=(-DCMAKE_BUILD_TYPE=Release)
    ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"

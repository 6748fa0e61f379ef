#!/usr/bin/env bash
# Installs what the build needs, builds yomiage and runs every test.
#   scripts/test.sh               -> the normal build
#   scripts/test.sh --sanitize    -> the same tests under the address and UB sanitizers
#   scripts/test.sh --release     -> the same tests on the Release build a user makes
set -euo pipefail
cd "$(dirname "$0")/.."

"$PWD/scripts/build.sh" "$@"
case "${1:-}" in
  --sanitize) dir=build-sanitize ;;
  --release) dir=build-release ;;
  *) dir=build ;;
esac
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 300

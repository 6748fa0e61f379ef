#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under the address and
# undefined-behaviour sanitizers (build-fuzz/) and runs each for a bounded
# time, starting from its seeds and the corpus earlier runs kept.
#   scripts/fuzz.sh                         -> every target, 60 s each (CI)
#   scripts/fuzz.sh --seconds 3600          -> a long local run of every target
#   scripts/fuzz.sh script_file_fuzz        -> one target (names: build-fuzz/fuzz/)
#   FUZZ_SECONDS=600 scripts/fuzz.sh        -> the same as --seconds 600
# An input that crashes a target or breaks a property it checks is kept in
# build-fuzz/findings/<target>/; the run goes on with the other targets and
# ends with exit code 1. Replay one with: build-fuzz/fuzz/<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

"$PWD/scripts/install-deps.sh" --fuzz

dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYOMIAGE_FUZZ=ON -DYOMIAGE_TESTS=OFF -DYOMIAGE_BENCH=OFF >/dev/null
cmake --build "$dir" --target fuzz_targets -j"$(nproc)"

if [ ${#targets[@]} -eq 0 ]; then
  for built in "$dir"/fuzz/*_fuzz; do targets+=("$(basename "$built")"); done
fi

# Seeds beyond fuzz/seeds/<target>/: the examples and test fixtures that are
# inputs of the same kind.
extra_seeds() {
  case "$1" in
    script_file_fuzz) echo examples tests/cli/fixtures ;;
    engine_notation_fuzz) echo examples ;;
    kana_converter_fuzz) echo examples/text ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  findings="$dir/findings/$target"
  log="$dir/logs/$target.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  seeds=("fuzz/seeds/$target")
  for extra in $(extra_seeds "$target"); do seeds+=("$extra"); done
  echo "== $target: $seconds s"
  if "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|new_units_added)|^Done' "$log" || true
  else
    tail -n 60 "$log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (see $dir/findings/)"
  exit 1
fi

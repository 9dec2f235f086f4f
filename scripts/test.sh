#!/usr/bin/env bash
# Builds Orvella with warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then fuzzes each reader of outside data for a share of the fuzzing time.
#   ORVELLA_FUZZ_SECONDS  how long to fuzz in all (default 60; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== rules"
scripts/check-rules.sh

echo "== build and test (sanitizers)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVELLA_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test -j"$(nproc)" --output-on-failure --timeout 300

seconds="${ORVELLA_FUZZ_SECONDS:-60}"
if [ "$seconds" -gt 0 ]; then
  # The readers of outside data share the fuzzing time: the grid files, date patterns and
  # parsing, store keys with the day's read and write, settings values and category lists.
  fuzzers=(gridfile_fuzz dates_fuzz store_fuzz settings_fuzz categories_fuzz)
  each=$(( seconds / ${#fuzzers[@]} ))
  [ "$each" -gt 0 ] || each=1
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELLA_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j"$(nproc)" --target "${fuzzers[@]}"
  for fuzzer in "${fuzzers[@]}"; do
    echo "== fuzz ${fuzzer%_fuzz} for ${each}s"
    mkdir -p "build-fuzz/corpus/${fuzzer}"
    seeds=()
    [ "$fuzzer" = gridfile_fuzz ] && seeds=(tests/fixtures/grid)
    "build-fuzz/tests/fuzz/${fuzzer}" -max_total_time="$each" -max_len=4096 -print_final_stats=1 \
      "build-fuzz/corpus/${fuzzer}" "${seeds[@]}" 2>&1 | tail -n 12
  done
fi
echo "== all tests passed"

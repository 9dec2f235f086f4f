#!/usr/bin/env bash
# Builds Orvella with warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then fuzzes each reader of outside data for a share of the fuzzing time.
#   ORVELLA_FUZZ_SECONDS  how long to fuzz in all (default 60; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== rules"
scripts/check-rules.sh

echo "== desktop entry and metainfo"
desktop-file-validate resources/example.quillmark.orvella.desktop
appstreamcli validate --no-net resources/example.quillmark.orvella.metainfo.xml

echo "== build and test (sanitizers)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVELLA_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test -j"$(nproc)" --output-on-failure --timeout 300

echo "== crash trials (sanitizers)"
# The task book killed at random moments keeps every edit it acknowledged.
ASAN_OPTIONS=detect_leaks=0 ORVELLA_BUILD=build-test scripts/crash-trials.sh --trials 8 --tasks 20000

echo "== install and Debian package (release build)"
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-pkg -j"$(nproc)"
stage=$(mktemp -d)
DESTDIR="$stage" cmake --install build-pkg --prefix /usr >/dev/null
for f in usr/bin/orvella usr/share/applications/example.quillmark.orvella.desktop \
    usr/share/metainfo/example.quillmark.orvella.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/example.quillmark.orvella.svg; do
  test -s "$stage/$f" || { echo "not installed: $f"; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
  test -s "$stage/usr/share/icons/hicolor/${size}x${size}/apps/example.quillmark.orvella.png" ||
    { echo "no icon of ${size} pixels"; exit 1; }
done
desktop-file-validate "$stage/usr/share/applications/example.quillmark.orvella.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/example.quillmark.orvella.metainfo.xml"
rm -rf "$stage"
rm -f build-pkg/orvella_*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
deb=$(ls build-pkg/orvella_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
contents=$(dpkg-deb --contents "$deb")
grep -q libqt6widgets6 <<<"$depends" || { echo "$deb declares no Qt dependency"; exit 1; }
grep -q 'usr/share/applications/example.quillmark.orvella.desktop' <<<"$contents" ||
  { echo "$deb holds no desktop entry"; exit 1; }
echo "package: $deb"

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

#!/usr/bin/env bash
# Builds and runs the consent-text fuzz target: the popup description parser, the script
# interpreter and the popup elements under libFuzzer with AddressSanitizer and UBSan.
#   tools/fuzz-consent.sh [SECONDS] [extra libFuzzer flags...]   (default 600 seconds)
# Build tree: build/fuzz. Corpus: fuzz/corpus (seeds, kept in the repo) plus build/fuzz/corpus
# (what the run finds). Crashes and hangs are written to build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
command -v clang++ >/dev/null || { echo "fuzz-consent: clang++ is missing (apt-get install clang)"; exit 2; }
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_CXX_FLAGS_DEBUG="" -DFROSTY_FUZZ=ON -DFROSTY_BENCH=OFF -DFROSTY_WERROR=OFF >/dev/null
cmake --build build/fuzz --target consent_fuzz -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p build/fuzz/corpus build/fuzz/artifacts
export FROSTY_SOURCE_DIR="$PWD"
# The font libraries keep their caches until the process ends; they are not leaks of ours.
printf 'leak:libfontconfig\nleak:libpango\nleak:libharfbuzz\nleak:libgobject\nleak:librsvg\n' \
    > build/fuzz/lsan.supp
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/build/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec build/fuzz/bin/consent_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -artifact_prefix=build/fuzz/artifacts/ -dict=fuzz/consent.dict "$@" \
    build/fuzz/corpus fuzz/corpus tests/privacy/descriptions

#!/usr/bin/env bash
# Builds and runs the instance-name fuzz target: the parameter parser, value typing, clip paths,
# the configuration reader and the components configured by the text, under libFuzzer with
# AddressSanitizer and UBSan.
#   tools/fuzz-names.sh [SECONDS] [extra libFuzzer flags...]   (default 600 seconds)
# Build tree: build/fuzz. Corpus: fuzz/names-corpus (seeds, kept in the repo) plus
# build/fuzz/names-corpus (what the run finds). Crashes and hangs go to build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
command -v clang++ >/dev/null || { echo "fuzz-names: clang++ is missing (apt-get install clang)"; exit 2; }
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_CXX_FLAGS_DEBUG="" -DFROSTY_FUZZ=ON -DFROSTY_BENCH=OFF -DFROSTY_WERROR=OFF >/dev/null
cmake --build build/fuzz --target names_fuzz -j "${JOBS:-4}"
mkdir -p build/fuzz/names-corpus build/fuzz/artifacts
export FROSTY_SOURCE_DIR="$PWD"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec build/fuzz/bin/names_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -artifact_prefix=build/fuzz/artifacts/ -dict=fuzz/names.dict "$@" \
    build/fuzz/names-corpus fuzz/names-corpus

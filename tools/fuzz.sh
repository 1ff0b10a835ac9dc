#!/usr/bin/env bash
# Builds and runs the fuzz targets under libFuzzer with AddressSanitizer and UBSan:
#   consent  the popup description parser, the script interpreter and the popup elements
#   records  the record reader and writer (RecordJson, DirRecordStore)
#   tools/fuzz.sh TARGET [SECONDS] [libFuzzer flags...]   one target (default 600 seconds)
#   tools/fuzz.sh --ci                                    every target for 60 seconds (CI)
#   tools/fuzz.sh --merge TARGET                          adds what runs found to the seeds
# Build tree: build/fuzz. Seeds: fuzz/corpus/TARGET (kept in the repo); what runs find:
# build/fuzz/corpus/TARGET. Crashes, hangs and leaks are written to build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (apt-get install clang)"; exit 2; }

binary_of() {
    case "$1" in
        consent) echo consent_fuzz ;;
        records) echo record_fuzz ;;
        *) usage ;;
    esac
}

build() {
    local flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_CXX_FLAGS_DEBUG="" -DFROSTY_FUZZ=ON -DFROSTY_BENCH=OFF -DFROSTY_WERROR=OFF >/dev/null
    local targets=()
    for t in "$@"; do targets+=(--target "$(binary_of "$t")"); done
    cmake --build build/fuzz "${targets[@]}" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}"
    mkdir -p build/fuzz/artifacts
    # The font libraries keep their caches until the process ends; they are not leaks of ours.
    printf 'leak:libfontconfig\nleak:libpango\nleak:libharfbuzz\nleak:libgobject\nleak:librsvg\n' \
        > build/fuzz/lsan.supp
}

# run TARGET SECONDS [flags...]: the target on its seeds and what earlier runs found.
run() {
    local target=$1 seconds=$2
    shift 2
    local seeds=(fuzz/corpus/"$target")
    [ "$target" = consent ] && seeds+=(tests/privacy/descriptions)
    local dict=()
    [ -f fuzz/"$target".dict ] && dict=(-dict=fuzz/"$target".dict)
    mkdir -p build/fuzz/corpus/"$target"
    FROSTY_SOURCE_DIR="$PWD" \
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    LSAN_OPTIONS="suppressions=$PWD/build/fuzz/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        build/fuzz/bin/"$(binary_of "$target")" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
        -artifact_prefix=build/fuzz/artifacts/"$target"- "${dict[@]}" "$@" \
        build/fuzz/corpus/"$target" "${seeds[@]}"
}

case "${1:-}" in
    --ci)
        build consent records
        failed=()
        for t in consent records; do
            echo "fuzz: $t for 60 seconds"
            run "$t" 60 >build/fuzz/"$t".log 2>&1 || failed+=("$t")
            grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' build/fuzz/"$t".log \
                | sed "s/^/fuzz: $t /" || true
        done
        for t in "${failed[@]}"; do
            echo "fuzz: $t FAILED (build/fuzz/$t.log, build/fuzz/artifacts/):"
            grep -E -A30 'ERROR|runtime error|deadly signal|timeout' build/fuzz/"$t".log | head -60
        done
        # The targets as a closing count.
        echo "fuzz: $((2 - ${#failed[@]})) passed, ${#failed[@]} failed"
        [ ${#failed[@]} -eq 0 ]
        ;;
    --merge)
        [ $# -eq 2 ] || usage
        build "$2"
        mkdir -p build/fuzz/corpus/"$2"
        FROSTY_SOURCE_DIR="$PWD" build/fuzz/bin/"$(binary_of "$2")" -merge=1 -max_len=16384 \
            fuzz/corpus/"$2" build/fuzz/corpus/"$2"
        ;;
    consent|records)
        target=$1
        seconds=${2:-600}
        shift $(( $# >= 2 ? 2 : 1 ))
        build "$target"
        run "$target" "$seconds" "$@"
        ;;
    *)
        usage
        ;;
esac

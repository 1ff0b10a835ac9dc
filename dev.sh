#!/usr/bin/env bash
# Project set-up and everyday commands. Each command installs the missing Debian packages first.
# JOBS=N limits the parallel build and test jobs (default: every core).
#   ./dev.sh run [ARGS...]   build and start the game (ARGS go to frosty-chef)
#   ./dev.sh test            build with AddressSanitizer + UBSan and run every test
#   ./dev.sh build           build only
#   ./dev.sh bench           build the release preset and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

ensure_packages() {
    local wanted missing=()
    wanted=$(grep -v -e '^\s*#' -e '^\s*$' tools/debian-packages.txt)
    for pkg in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "dev.sh: installing ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_preset() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
    build)
        ensure_packages
        build_preset dev
        ;;
    test)
        ensure_packages
        build_preset dev
        ctest --preset dev -j "$jobs"
        ;;
    run)
        ensure_packages
        build_preset dev
        exec build/bin/frosty-chef "$@"
        ;;
    bench)
        ensure_packages
        build_preset release
        for b in build/release/bin/bench_*; do "$b" "$@"; done
        ;;
    *)
        sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac

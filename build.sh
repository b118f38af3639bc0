#!/usr/bin/env bash
# Quillon: one entry point for building, running and testing on Debian or Ubuntu.
#   ./build.sh run [ARGS]   build and start the program
#   ./build.sh test         build everything and run the tests
#   ./build.sh bench        build and run the benchmarks
#   ./build.sh check        the tests under AddressSanitizer and UndefinedBehaviorSanitizer, the
#                           window's included, and the core alone (no Qt, RtMidi, FluidSynth)
#   ./build.sh tsan         the threaded tests and a timed play under ThreadSanitizer
#   ./build.sh fuzz [SECS]  build the libFuzzer targets with clang and run each for SECS (60)
#                           from its seed corpus with its dictionary
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    librtmidi-dev libfluidsynth-dev libasound2-dev timgm6mb-soundfont
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core xvfb xauth xdotool
    python3 python3-mido sox fluidsynth
)

install_packages() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo apt-get update -qq
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Please install these packages first: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

jobs=$(nproc 2>/dev/null || echo 2)

# configure DIR [cmake args...]
configure() {
    local dir=$1; shift
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
        "${launcher[@]}" "$@" >/dev/null
}

build() {
    local dir=$1; shift
    cmake --build "$dir" --parallel "$jobs" "$@"
}

cmd=${1:-test}
[ $# -gt 0 ] && shift

case "$cmd" in
run)
    install_packages
    configure build
    build build --target quillon quillon-cli
    if [ -x build/src/app/quillon ]; then
        exec build/src/app/quillon "$@"
    fi
    exec build/src/app/quillon-cli "$@"
    ;;
test)
    install_packages
    configure build
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
bench)
    install_packages
    BUILD_TYPE=Release configure build-bench -DQUILLON_BENCH=ON -DBUILD_TESTING=OFF
    build build-bench
    for b in build-bench/bench/*/bench_*; do
        [ -f "$b" ] && [ -x "$b" ] || continue
        echo "== $(basename "$b")"
        "$b" "$@"
    done
    ;;
check)
    install_packages
    # Every test, the window's included, under AddressSanitizer and UndefinedBehaviorSanitizer.
    # Leaks inside system libraries (named in tools/lsan.supp) are not ours and are suppressed.
    sanitizer_env=(ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
                   LSAN_OPTIONS=suppressions="$root/tools/lsan.supp")
    BUILD_TYPE=Debug configure build-asan -DQUILLON_SANITIZE=address
    build build-asan
    env "${sanitizer_env[@]}" QT_QPA_PLATFORM=offscreen \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
    # The core on its own, without the window and the device adapters, as a build without Qt,
    # RtMidi or FluidSynth makes it: it must build and pass by itself.
    BUILD_TYPE=Debug configure build-asan-core -DQUILLON_SANITIZE=address -DQUILLON_WITH_UI=OFF \
        -DQUILLON_WITH_RTMIDI=OFF -DQUILLON_WITH_SYNTH=OFF
    build build-asan-core
    env "${sanitizer_env[@]}" ctest --test-dir build-asan-core --output-on-failure -j "$jobs"
    ;;
tsan)
    install_packages
    BUILD_TYPE=Debug configure build-tsan -DQUILLON_SANITIZE=thread
    build build-tsan
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
        ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads
    # The player end to end on a real song file, the timer floor included.
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
        build-tsan/src/app/quillon-cli play tests/app/cli/data/export-song.qvg --timing
    ;;
fuzz)
    install_packages clang
    secs=${1:-60}
    CXX=clang++ BUILD_TYPE=RelWithDebInfo configure build-fuzz -DQUILLON_FUZZ=ON -DBUILD_TESTING=OFF \
        -DQUILLON_WITH_UI=OFF -DQUILLON_WITH_RTMIDI=OFF -DQUILLON_WITH_SYNTH=OFF \
        -DCMAKE_CXX_COMPILER=clang++
    build build-fuzz
    # Each fuzz_<name> starts from the songs in fuzz/corpus/<name> with the tokens of
    # fuzz/<name>.dict; what it learns goes to build-fuzz/corpus/<name>, a crash to
    # build-fuzz/artifacts/.
    mkdir -p build-fuzz/artifacts
    for f in build-fuzz/fuzz/fuzz_*; do
        [ -f "$f" ] && [ -x "$f" ] || continue
        name=$(basename "$f")
        name=${name#fuzz_}
        mkdir -p "build-fuzz/corpus/$name"
        options=(-max_total_time="$secs" -max_len=4096 -artifact_prefix=build-fuzz/artifacts/)
        [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
        seeds=()
        [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
        echo "== fuzz_$name for ${secs}s"
        "$f" "${options[@]}" "build-fuzz/corpus/$name" "${seeds[@]}"
    done
    ;;
*)
    echo "usage: ./build.sh run [ARGS] | test | bench | check | tsan | fuzz [SECS]" >&2
    exit 2
    ;;
esac

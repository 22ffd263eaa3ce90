#!/usr/bin/env bash
# Builds Bowline and runs every test: the unit, scene and scenario tests, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
#   BOWLINE_SKIP_SANITIZERS=1   skip the sanitizer build
#   BOWLINE_FUZZ_SECONDS=N      seconds per fuzz target (default 20; 0 skips the fuzz stage)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)

cmake --preset dev
cmake --build --preset dev -j"$jobs"
ctest --preset dev

if [ "${BOWLINE_SKIP_SANITIZERS:-0}" != "1" ]; then
    cmake --preset asan
    cmake --build --preset asan -j"$jobs"
    ctest --preset asan
fi

fuzz_seconds=${BOWLINE_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != "0" ]; then
    cmake --preset fuzz
    targets=(fuzz_save_loader fuzz_language fuzz_preferences)
    cmake --build --preset fuzz -j"$jobs" --target "${targets[@]}"
    for target in "${targets[@]}"; do
        corpus=$(mktemp -d)
        dictionary=fuzz/${target}.dict
        [ -f "$dictionary" ] && dict=(-dict="$dictionary") || dict=()
        echo "Fuzzing $target for ${fuzz_seconds}s"
        build/fuzz/fuzz/"$target" "${dict[@]}" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" 2>&1 |
            grep -E "^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|SUMMARY)" || true
        # libFuzzer leaves a crash-* or leak-* file behind for any finding.
        if compgen -G "crash-*" > /dev/null || compgen -G "leak-*" > /dev/null || compgen -G "timeout-*" > /dev/null; then
            echo "$target found a fault; the input is kept in $(pwd)"
            exit 1
        fi
        rm -rf "$corpus"
    done
fi

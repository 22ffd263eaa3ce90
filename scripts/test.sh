#!/usr/bin/env bash
# Builds Bowline and runs every test: the unit, scene and scenario tests (GCC), then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), then each fuzz target for a bounded time, linked
# against the sanitizer build's libraries. Prints how long each stage took.
#   BOWLINE_SKIP_SANITIZERS=1   skip the sanitizer build (and with it the fuzz stage)
#   BOWLINE_FUZZ_SECONDS=N      seconds per fuzz target (default 20; 0 skips the fuzz stage)
#   BOWLINE_SKIP_WEB=1          skip the browser build and its tests in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)

stage_names=()
stage_seconds=()
stage_started=0
current_stage=""

begin() {
    current_stage=$1
    stage_started=$SECONDS
    echo "=== $current_stage"
}
end() {
    stage_names+=("$current_stage")
    stage_seconds+=($((SECONDS - stage_started)))
    current_stage=""
}
report() {
    local status=$?
    [ -n "$current_stage" ] && end
    echo
    echo "Stage times:"
    for i in "${!stage_names[@]}"; do
        printf '  %-34s %4dm%02ds\n' "${stage_names[$i]}" $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60))
    done
    printf '  %-34s %4dm%02ds\n' "total" $((SECONDS / 60)) $((SECONDS % 60))
    [ "$status" -ne 0 ] && echo "FAILED in: ${stage_names[-1]:-set-up}"
    return "$status"
}
trap report EXIT

begin "install dependencies"
scripts/install-deps.sh
end

web=0
[ "${BOWLINE_SKIP_WEB:-0}" != "1" ] && web=1
if [ "$web" = 1 ]; then
    # The browser's libraries (fetched, then built once per source version into a cache outside the
    # clone) come while the desktop build runs; their download leaves the cores to it.
    mkdir -p build
    scripts/web.sh --libs-only > build/web-libs.log 2>&1 &
    web_libs=$!
fi

begin "build (GCC, debug)"
cmake --preset dev
cmake --build --preset dev -j"$jobs"
end

begin "tests"
ctest --preset dev
end

if [ "$web" = 1 ]; then
    begin "browser build (emscripten)"
    if ! wait "$web_libs"; then
        cat build/web-libs.log
        exit 1
    fi
    cat build/web-libs.log
    scripts/web.sh
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    end

    begin "browser tests (headless Chromium)"
    # The desktop build's picture of the same scene and seed, for the browser's to be compared with.
    rm -rf build/web-tests
    mkdir -p build/web-tests
    build/dev/app/bowline --headless --scene FreeSail --seed 1 --seconds 4 --size 1280x720 --desktop \
        --script tests/web/free-sailing.txt --data-dir build/web-tests/desktop-data \
        --screenshot build/web-tests/free-sailing-desktop.png > /dev/null
    node tests/web/run.mjs build/web build/web-tests build/web-tests/free-sailing-desktop.png
    end
fi

if [ "${BOWLINE_SKIP_SANITIZERS:-0}" != "1" ]; then
    begin "build (clang, ASan + UBSan)"
    cmake --preset asan
    cmake --build --preset asan -j"$jobs"
    end

    begin "tests under ASan + UBSan"
    ctest --preset asan
    end

    fuzz_seconds=${BOWLINE_FUZZ_SECONDS:-20}
    if [ "$fuzz_seconds" != "0" ]; then
        begin "build fuzz targets"
        cmake --build --preset asan -j"$jobs" --target bowline_fuzz_targets
        end

        begin "fuzz (${fuzz_seconds}s per target)"
        mapfile -t targets < build/asan/fuzz/targets.txt
        work=$(mktemp -d)
        # Targets run side by side, one a core; each keeps its own full time. New inputs go to a scratch
        # corpus: the seeds in fuzz/corpus/ are read, never written, by the test command.
        pids=()
        for target in "${targets[@]}"; do
            mkdir -p "$work/$target/corpus"
            args=(-max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix="$work/$target/")
            [ -f "fuzz/$target.dict" ] && args+=(-dict="fuzz/$target.dict")
            seeds=()
            [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
            (
                status=0
                build/asan/fuzz/"$target" "${args[@]}" "$work/$target/corpus" "${seeds[@]}" > "$work/$target/log" 2>&1 ||
                    status=$?
                echo "$status" > "$work/$target/status"
            ) &
            pids+=($!)
            if ((${#pids[@]} >= jobs)); then
                wait "${pids[0]}" || true
                pids=("${pids[@]:1}")
            fi
        done
        wait || true
        found=0
        for target in "${targets[@]}"; do
            echo "$target:"
            grep -E "^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|SUMMARY)" \
                "$work/$target/log" | sed 's/^/  /' || true
            # A finding ends the run with a nonzero status and leaves a crash-, leak-, timeout- or oom- file.
            if [ "$(cat "$work/$target/status")" != 0 ] || ls "$work/$target" | grep -qE '^(crash|leak|timeout|oom)-'; then
                echo "  $target failed (status $(cat "$work/$target/status")); its input and log are kept in $work/$target"
                tail -n 40 "$work/$target/log"
                found=1
            fi
        done
        [ "$found" = 0 ] || exit 1
        rm -rf "$work"
        end
    fi
fi

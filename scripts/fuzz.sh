#!/usr/bin/env bash
# Long fuzzing runs on any machine: builds the fuzz preset, runs every fuzz target the build made for the
# given time with several workers, merges what they learned into fuzz/corpus/<target>/ (minimised, so the
# repository stays small) and keeps any crash with a one-line command that reproduces it.
#   scripts/fuzz.sh [--minutes N] [--jobs J] [--only TARGET]
# Minutes are per target (default 5), jobs are libFuzzer workers per target (default: half the cores).
# Exit status: 0 when nothing was found, 1 when some target crashed, leaked or hung.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

minutes=5
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
only=""
while [ $# -gt 0 ]; do
    case "$1" in
        --minutes) minutes=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) echo "fuzz.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
case "$minutes" in ''|*[!0-9.]*) echo "fuzz.sh: --minutes needs a number" >&2; exit 2 ;; esac
case "$jobs" in ''|*[!0-9]*|0) echo "fuzz.sh: --jobs needs a whole number above 0" >&2; exit 2 ;; esac
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')

cmake --preset fuzz > /dev/null
# Only the fuzz programs and the libraries they link; the build lists its targets in fuzz/targets.txt.
cmake --build --preset fuzz -j"$jobs" --target bowline_fuzz_targets > /dev/null
build=$root/build/fuzz/fuzz
findings=$root/build/fuzz/findings
mkdir -p "$findings"

targets=()
while read -r name; do
    [ -n "$name" ] || continue
    [ -z "$only" ] || [ "$name" = "$only" ] || continue
    targets+=("$name")
done < "$build/targets.txt"
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz.sh: no fuzz targets${only:+ named $only} in $build/targets.txt" >&2
    exit 2
fi

status=0
for target in "${targets[@]}"; do
    corpus=$root/fuzz/corpus/$target
    mkdir -p "$corpus"
    dictionary=$root/fuzz/$target.dict
    dict=()
    [ -f "$dictionary" ] && dict=(-dict="$dictionary")
    work=$(mktemp -d)
    mkdir -p "$work/new" "$work/crashes"
    echo "== $target: ${minutes} min, $jobs workers"
    # Workers write what they find to $work/new; the kept corpus is only read, then merged into below.
    (cd "$work" && "$build/$target" "${dict[@]}" -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
        -print_final_stats=1 -artifact_prefix="$work/crashes/" "$work/new" "$corpus" > /dev/null 2>&1) || true
    executed=$(cat "$work"/fuzz-*.log 2>/dev/null |
        awk '/^stat::number_of_executed_units:/ { s += $NF } END { printf "%d", s }')
    before=$(find "$corpus" -type f | wc -l)
    # A small set of inputs (a greedy set cover) reaching all that the old corpus and the new finds reach; the
    # hand-written seeds (named files, "terms.txt") stay whatever they add.
    mkdir -p "$work/minimal"
    if "$build/$target" -set_cover_merge=1 "$work/minimal" "$corpus" "$work/new" > "$work/merge.log" 2>&1; then
        find "$corpus" -type f ! -name '*.*' -delete
        # libFuzzer names what it keeps by the SHA-1 of its bytes; a seed kept under its own name is not
        # kept twice.
        seeds=" $(find "$corpus" -type f -name '*.*' -exec sha1sum {} + | cut -d' ' -f1 | tr '\n' ' ') "
        for kept in "$work"/minimal/*; do
            [ -f "$kept" ] || continue
            name=$(basename "$kept")
            case "$seeds" in *" $name "*) continue ;; esac
            cp "$kept" "$corpus/$name"
        done
    else
        echo "   merging the corpus failed ($(tail -1 "$work/merge.log")); it is left as it was"
    fi
    after=$(find "$corpus" -type f | wc -l)
    found=0
    for artifact in "$work"/crashes/*; do
        [ -f "$artifact" ] || continue
        found=$((found + 1))
        kept=$findings/$target-$(basename "$artifact")
        cp "$artifact" "$kept"
        reason=$(grep -h -m1 -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY" "$work"/fuzz-*.log 2>/dev/null | head -1 || true)
        echo "   found: ${reason:-see the logs}"
        echo "   reproduce: $build/$target $kept"
    done
    echo "   executions: $executed, corpus: $before -> $after files, findings: $found"
    [ "$found" -eq 0 ] || status=1
    rm -rf "$work"
done
exit $status

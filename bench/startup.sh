#!/usr/bin/env bash
# Start-up of a program against the plain C program (bench/baseline.c) on the
# sample calculation, which is all start-up.
#
#   bench/startup.sh instructions PROGRAM BASELINE [MOST]
#       The instructions one run of each executes, counted by callgrind, and
#       their ratio; with MOST, fails if the ratio is above it. Fails too,
#       saying so, where callgrind gives no count. The count does not move
#       with how busy the machine is: each program is copied into a folder of
#       its own whose path is always as long (/tmp/compound-startup. and ten
#       letters), and run from there with no environment at all, so that the
#       dynamic loader sees the same bytes every time, and two runs at once
#       never share a folder.
#   bench/startup.sh time ROUNDS RUNS PROGRAM BASELINE
#       Wall-clock medians, ROUNDS rounds of RUNS runs of each, interleaved
#       (bench/interleave, built beside the baseline); the median of the
#       rounds' medians and of their ratios, and the range of the ratios.
#       A benchmark, never a check: its figures move with the machine.
set -euo pipefail
mode=$1
shift

fail() {
    echo "startup: $*" >&2
    exit 1
}

# The instructions one run of `program` executes, from the folder $fixed,
# which holds the standard input `in`: a whole number, or fails.
instructions() { # program
    local count
    cp "$1" "$fixed/program"
    count=$(cd "$fixed" && env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null \
        ./program < in 2>&1 > /dev/null | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p') ||
        fail "valgrind failed on $1"
    [[ $count =~ ^[1-9][0-9]*$ ]] ||
        fail "callgrind gave no count of the instructions of $1 (got '$count')"
    echo "$count"
}

case $mode in
instructions)
    valgrind=$(command -v valgrind) || fail "no valgrind on the PATH"
    fixed=$(mktemp -d /tmp/compound-startup.XXXXXXXXXX)
    trap 'rm -rf "$fixed"' EXIT
    printf '1000,3,0.05' > "$fixed/in"
    program=$(instructions "$1")
    baseline=$(instructions "$2")
    ratio=$(awk -v p="$program" -v b="$baseline" 'BEGIN { printf "%.3f", p / b }')
    printf 'start-up, instructions (callgrind): %s %d, plain C program %d, ratio %s\n' \
        "$(basename "$1")" "$program" "$baseline" "$ratio"
    if [[ -n ${3:-} ]] && ! awk -v r="$ratio" -v most="$3" 'BEGIN { exit !(r <= most) }'; then
        echo "startup: $1 executes $ratio times the instructions of the plain C program, above $3" >&2
        exit 1
    fi
    ;;
time)
    rounds=$1 runs=$2 program=$(realpath "$3") baseline=$(realpath "$4")
    interleave=$(dirname "$baseline")/interleave
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    printf '1000,3,0.05' > "$work/in"
    for ((round = 1; round <= rounds; round++)); do
        (cd "$work" && "$interleave" "$runs" "$baseline" "$program") |
            awk '{ time[NR] = $1 } END { printf "%s %s %.4f\n", time[1], time[2], time[2] / time[1] }'
    done | sort -k3 -n > "$work/rounds"
    median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
    printf 'start-up, wall clock (%d rounds of %d runs each, interleaved): plain C program %s µs, %s %s µs, ratio %s (rounds %s to %s)\n' \
        "$rounds" "$runs" "$(cut -d' ' -f1 "$work/rounds" | median)" "$(basename "$3")" \
        "$(cut -d' ' -f2 "$work/rounds" | median)" "$(cut -d' ' -f3 "$work/rounds" | median)" \
        "$(head -1 "$work/rounds" | cut -d' ' -f3)" "$(tail -1 "$work/rounds" | cut -d' ' -f3)"
    ;;
*)
    echo "usage: bench/startup.sh instructions|time ..." >&2
    exit 2
    ;;
esac

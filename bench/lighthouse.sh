#!/usr/bin/env bash
# Lighthouse's performance score of the web page, and the metrics it comes
# from, over several runs: each run's figures and their medians. A benchmark,
# never a check: the score moves with whatever else the machine runs (the
# test page.lighthouse checks the other categories).
#
#   bench/lighthouse.sh RUNS WEB_DIR MODULES_DIR CHROMIUM
#
# WEB_DIR is the built page (build/wasm32-wasi/web), MODULES_DIR the test
# tools installed by that build (build/wasm32-wasi/tests/browser).
set -euo pipefail
runs=$1 web=$2 modules=$3 chromium=$4
test=$(dirname "$0")/../tests/page_test.mjs
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for ((run = 1; run <= runs; run++)); do
    # Lighthouse 12.2.3 {"performance":98,...} first-contentful-paint 812 ms, ...
    line=$(node --no-warnings "$test" lighthouse "$web" "$modules" "$chromium" | grep '^Lighthouse ')
    echo "run $run: $line"
    sed -E 's/.*"performance":([0-9]+).*first-contentful-paint ([0-9]+) ms.*largest-contentful-paint ([0-9]+) ms.*total-blocking-time ([0-9]+) ms.*/\1 \2 \3 \4/' \
        <<< "$line" >> "$figures"
done
median() { # column
    cut -d' ' -f"$1" "$figures" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
echo "Lighthouse over $runs runs, medians: performance $(median 1)," \
    "first contentful paint $(median 2) ms, largest contentful paint $(median 3) ms," \
    "total blocking time $(median 4) ms"

#!/usr/bin/env bash
# A second completion or failure while the level switch of the first is under way is harmless: the
# level starts once, with one ball and the first platform, and the save holds that track.
# Usage: double_end.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

many=()
for t in $(seq 1 60); do many+=(--simulate "complete@$t"); done
n=0
while IFS='|' read -r name args; do
    n=$((n + 1))
    d="$dir/$n"
    # The rate-us pop-ups (levels 3, 8, 15) count as already shown: one left unanswered would hold
    # the last level-completed screen open, as it would for a player.
    "$bt" prefs set RateUsLevelsBlackList "_3__8__15_" --string --data-dir "$d" >/dev/null ||
        fail "$name: seeding the save"
    # shellcheck disable=SC2086
    out="$("$bt" --headless --seconds 90 --seed 2 --data-dir "$d" $args --session-report --quiet 2>"$d.err")"
    code=$?
    [ "$code" = 0 ] || fail "$name: exited $code: $(cat "$d.err")"
    has "$out" $'\nballs 1: 1\n' "$name: one ball in play"
    has "$out" $'\nplatforms 1\n' "$name: one platform out"
    [ "$("$bt" prefs get BallCountData --data-dir "$d" | awk '{print $3}')" = 1 ] ||
        fail "$name: the save holds $("$bt" prefs get BallCountData --data-dir "$d")"
    grep -q "pool is empty" "$d.err" && fail "$name: $(grep -c "pool is empty" "$d.err") empty-pool errors"
done <<EOF2
two completions|--simulate complete@5 --simulate complete@10
two failures|--simulate fail@5 --simulate fail@20
a failure after a completion|--simulate complete@5 --simulate fail@6
sixty completions|${many[*]}
EOF2

[ "$failures" = 0 ] || exit 1
echo "double end: all checks passed"

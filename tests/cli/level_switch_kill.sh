#!/usr/bin/env bash
# Buying the next track is one commit, and so is the next level's restore: a run killed at any write
# of either (BT_PREFS_KILL_AT_WRITE) leaves the save as it was before that action or after it,
# never in between. The greedy simulator on a save where only the next track is affordable buys it
# at once; the run is the same every time, so the writes are numbered the same in every run.
# Usage: level_switch_kill.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# Every platform out (one more than the track has, so the next-track button shows), the other
# upgrades priced out of reach.
mkdir "$dir/seed"
for kv in "PlatformCountData 9" "Coin 1000000" "AddBallUpgradeLevel 100000" "MergeUpgradeLevel 100000"; do
    # shellcheck disable=SC2086
    "$bt" prefs set $kv --int --data-dir "$dir/seed" >/dev/null || fail "seeding $kv"
done

# Runs the simulator on a fresh copy of the seed, killed at write $1 (0: not killed); prints the
# store as it is left, but for the installation id (drawn afresh from the system by each first run).
run() {
    rm -rf "$dir/run"
    cp -r "$dir/seed" "$dir/run"
    BT_PREFS_KILL_AT_WRITE="$1" "$bt" sim --strategy greedy --minutes 0.5 --seed 3 --data-dir "$dir/run" \
        --report-saves --quiet >"$dir/out" 2>&1
    "$bt" prefs list --data-dir "$dir/run" | grep -v '^InstallationID '
}

run 0 >/dev/null
# The frame that bought the next track is the first whose save has no platforms. The level-completed
# screen then pays its reward coin by coin (writes of their own); the restore is the frame of the
# next level's "restored:" line. Each "saved:" line counts the writes so far.
read -r before switched prerestore restored < <(awk '
    /^saved: / { match($0, /writes=[0-9]+/); w = substr($0, RSTART + 7, RLENGTH - 7) }
    /^saved: / && had && /platforms=0 / && !s { s = w; b = last }
    /^restored: / && s && !p { p = last }
    /^saved: / && p && w + 0 > p + 0 && !r { r = w }
    /^saved: / { last = w; if ($0 !~ /platforms=0 /) had = 1 }
    END { print b, s, p, r }' "$dir/out")
if [ -z "$before" ] || [ -z "$switched" ] || [ -z "$prerestore" ] || [ -z "$restored" ] ||
    [ "$switched" -le "$before" ] || [ "$restored" -le "$prerestore" ]; then
    fail "no next-track purchase and restore found: $(head -c 2000 "$dir/out")"
    exit 1
fi

state_before="$(run $((before + 1)))"
state_switched="$(run $((switched + 1)))"
state_prerestore="$(run $((prerestore + 1)))"
state_restored="$(run $((restored + 1)))"
[ "$state_before" != "$state_switched" ] || fail "the purchase changed nothing in the save"
[[ "$state_switched" == *"PlatformCountData"*"int"*" 0"* ]] || fail "the purchase did not clear the track: $state_switched"

for ((n = before + 2; n <= switched; n++)); do
    state="$(run "$n")"
    [ "$state" == "$state_before" ] || [ "$state" == "$state_switched" ] ||
        fail "killed at write $n of the purchase ($((before + 1))..$switched): the save is between the two states:
$(diff <(echo "$state_before") <(echo "$state") | head -20)"
done
for ((n = prerestore + 2; n <= restored; n++)); do
    state="$(run "$n")"
    [ "$state" == "$state_prerestore" ] || [ "$state" == "$state_restored" ] ||
        fail "killed at write $n of the restore ($((prerestore + 1))..$restored): the save is between the two states:
$(diff <(echo "$state_prerestore") <(echo "$state") | head -20)"
done

[ "$failures" = 0 ] || exit 1
echo "level switch kill: writes $((before + 1))..$switched and $((prerestore + 1))..$restored, every kill left the state before or after"

#!/usr/bin/env bash
# The lines scripts/crash-check and scripts/soak read: --report-saves prints the track the level
# started with and what the save holds after each change, read back from the store; --stats adds
# the ball census, the non-finite positions and memory by game hour.
# Usage: report_saves.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# A saved track of three balls and the first platform at a place of its own.
"$bt" prefs set BallCountData 3 --data-dir "$dir" >/dev/null
for i in 0 1 2; do "$bt" prefs set "BallLevel$i" $((i + 2)) --data-dir "$dir" >/dev/null; done
"$bt" prefs set PlatformCountData 1 --data-dir "$dir" >/dev/null

out="$("$bt" --headless --seconds 20 --data-dir "$dir" --report-saves --stats --quiet 2>&1)"
code=$?
[ "$code" = 0 ] || fail "exited $code: $out"
[[ "$out" == *"restored: frame=1 balls=3 levels=2,3,4 platforms=1 positions="* ]] || fail "no restored line: $out"
[[ "$(grep -c '^saved: ' <<<"$out")" -ge 1 ]] || fail "no saved line: $out"
last="$(grep '^saved: ' <<<"$out" | tail -n1)"
money="$("$bt" prefs get Coin --data-dir "$dir" | awk '{print $3}')"
[[ "$last" == "saved: frame="*" money=$money balls=3 levels=2,3,4 platforms=1 writes="* ]] ||
    fail "the last saved line '$last' is not what the store holds (Coin $money)"
[[ "$out" == *"balls: tracks 1; at the end in play 3, restored 3, bought 0, merges 0, expected 3; none lost"* ]] || fail "no census: $out"
[[ "$out" == *"positions: 0 not finite"* ]] || fail "no positions line: $out"
[[ "$out" == *"memory: peak "*" MiB; resident MiB at each game hour from 0: "* ]] || fail "no memory line: $out"

# A disk that is full from the first commit: nothing reaches the save, so nothing is reported saved.
mkdir "$dir/full"
out="$(BT_PREFS_FAIL_COMMITS=1 "$bt" --headless --seconds 20 --data-dir "$dir/full" --report-saves --quiet 2>&1)"
code=$?
[ "$code" = 1 ] || fail "a run that never could save exited $code"
[[ "$out" == *"restored: frame=1"* ]] || fail "no restored line on a full disk: $out"
! grep -q '^saved: ' <<<"$out" || fail "saved lines while saving failed: $(grep '^saved: ' <<<"$out" | head -n3)"

[ "$failures" = 0 ] || exit 1
echo "report saves: all checks passed"

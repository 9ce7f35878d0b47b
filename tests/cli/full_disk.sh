#!/usr/bin/env bash
# A full disk (commits failed through BT_PREFS_FAIL_COMMITS) is never silent: the game keeps
# earning from the values it set, says on stderr when saving fails and when it works again, saves
# everything once space is back, and a headless run that never could save exits 1.
# Usage: full_disk.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

play() { # DIR [ENV...]: 90 game seconds of the plain headless game
    local d="$1"
    shift
    env "$@" "$bt" --headless --seconds 90 --seed 5 --data-dir "$d" --quiet 2>"$d.err"
}
coins() { "$bt" prefs get Coin --data-dir "$1" | awk '{print $3}'; }

play "$dir/normal" || fail "the normal run exited $?"
normal="$(coins "$dir/normal")"

# The disk is full from the third commit for a while, then space returns.
play "$dir/full" BT_PREFS_FAIL_COMMITS=3-40
code=$?
[ "$code" = 0 ] || fail "a run whose saving recovered exited $code: $(cat "$dir/full.err")"
grep -q "progress cannot be saved: .*$dir/full/prefs.db.*database or disk is full" "$dir/full.err" ||
    fail "no word of the failure: $(cat "$dir/full.err")"
grep -q "progress is saved again" "$dir/full.err" || fail "no word of the recovery: $(cat "$dir/full.err")"
[ "$(grep -c "progress cannot be saved" "$dir/full.err")" = 1 ] || fail "the failure was not said once"
[ "$(coins "$dir/full")" = "$normal" ] || fail "money $(coins "$dir/full") after a full disk, $normal without"

# Space never returns.
play "$dir/never" BT_PREFS_FAIL_COMMITS=3
code=$?
[ "$code" = 1 ] || fail "a run that never could save exited $code"
grep -q "saving failed and never recovered" "$dir/never.err" || fail "no closing word: $(cat "$dir/never.err")"

[ "$failures" = 0 ] || exit 1
echo "full disk: all checks passed (money $normal either way)"

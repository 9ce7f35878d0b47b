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

# A window is no exception: a windowed run that never could save exits 1 too.
BT_PREFS_FAIL_COMMITS=3 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bt" --screenshot "$dir/window.png" \
    --frames 600 --data-dir "$dir/window" --quiet 2>"$dir/window.err"
code=$?
[ "$code" = 1 ] || fail "a windowed run that never could save exited $code"
grep -q "saving failed and never recovered" "$dir/window.err" || fail "no closing word: $(cat "$dir/window.err")"

# The disk is full before the very first start: the start is refused and leaves no empty prefs.db
# behind, so the next start, with space back, is a plain fresh one and moves nothing aside.
BT_PREFS_FAIL_CREATE=1 "$bt" --headless --seconds 5 --data-dir "$dir/first" --quiet 2>"$dir/first.err"
code=$?
[ "$code" = 1 ] || fail "a first start on a full disk exited $code"
grep -q "$dir/first/prefs.db cannot be created (database or disk is full); nothing was left behind" \
    "$dir/first.err" || fail "no word of the failed creation: $(cat "$dir/first.err")"
ls "$dir/first" | grep -q '^prefs\.db' && fail "left behind: $(ls "$dir/first")"
play "$dir/first" || fail "the start with space back exited $?: $(cat "$dir/first.err")"
grep -q "damaged\|moved" "$dir/first.err" && fail "the next start took it for damage: $(cat "$dir/first.err")"

[ "$failures" = 0 ] || exit 1
echo "full disk: all checks passed (money $normal either way)"

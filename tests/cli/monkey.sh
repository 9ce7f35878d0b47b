#!/usr/bin/env bash
# The monkey player (sim --strategy monkey): a run prints its summary and exits 0 when no rule
# broke; every broken rule is a "violation:" line and makes the exit code 1; one seed plays the same
# run every time, on an empty save as on a save in a folder.
# Usage: monkey.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

# Without the wall time, which differs from run to run.
played() { grep -v "wall seconds" "$1"; }

for run in a b; do
    "$bt" sim --strategy monkey --minutes 5 --seed 11 >"$work/$run.out" 2>"$work/$run.err"
    echo $? >"$work/$run.rc"
done
mkdir "$work/save"
"$bt" sim --strategy monkey --minutes 5 --seed 11 --data-dir "$work/save" >"$work/c.out" 2>"$work/c.err"
echo $? >"$work/c.rc"

out="$(cat "$work/a.out")"
[[ "$out" == *"monkey: seed 11: 300 game seconds in "*" wall seconds; "*" restarts, "*" resizes, "*" device changes"* ]] ||
    fail "summary: $out"
[[ "$out" == *"monkey: "*" presses, "*" taps, "*" drags, "*"; ads: "*" interstitials, "*" rewarded, "*" closes ("*" early)"* ]] ||
    fail "what the monkey did: $out"
[[ "$out" == *"monkey: pressed "*"Settings "* ]] || fail "the settings button was never pressed: $out"
diff <(played "$work/a.out") <(played "$work/b.out") >/dev/null || fail "seed 11 played two different runs"
diff <(played "$work/a.out") <(played "$work/c.out") >/dev/null || fail "a save in a folder played another run"

# Whatever the game's faults of the day: exit 1 exactly when a rule broke, each told as one line.
for run in a c; do
    rc="$(cat "$work/$run.rc")"
    found="$(grep -c '^violation: ' "$work/$run.out")"
    if [ "$found" -gt 0 ]; then
        [ "$rc" = 1 ] || fail "run $run told $found violation(s) and exited $rc"
        grep -q "^monkey: seed 11: [0-9]* violation(s)$" "$work/$run.out" || fail "no count of the violations"
    else
        [ "$rc" = 0 ] || fail "run $run told no violation and exited $rc: $(tail -3 "$work/$run.err")"
        grep -q "^monkey: seed 11: clean$" "$work/$run.out" || fail "a clean run does not say so"
    fi
done

# The strategy is checked like the others.
err="$("$bt" sim --strategy monkeys 2>&1 >/dev/null)"
[ $? = 2 ] || fail "an unknown strategy was accepted"
[[ "$err" == *"--strategy"* ]] || fail "the refusal does not name the option: $err"

[ "$failures" = 0 ] || exit 1
echo "monkey: all checks passed"

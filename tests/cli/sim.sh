#!/usr/bin/env bash
# The balance simulator: bad options are refused with exit 2 and a message naming the option; a
# run writes one CSV row per game second and a summary; the same seed gives the same CSV.
# Usage: sim.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

refused() { # expected-text args...
    local want="$1"
    shift
    local err
    err="$("$bt" "$@" 2>&1 >/dev/null)"
    local code=$?
    [ "$code" = 2 ] || fail "'$*' exited $code, not 2: $err"
    [[ "$err" == *"$want"* ]] || fail "'$*' says '$err', not '$want'"
}
refused "--minutes" sim --minutes 0
refused "--minutes" sim --minutes -3
refused "--minutes" sim --minutes soon
refused "--minutes" sim --minutes inf
refused "--minutes" sim --minutes 2x
refused "--strategy" sim --strategy lazy
refused "--csv" sim --minutes 1 --csv "$work/no/such/folder/run.csv"
refused "--frames" sim --frames 10
refused "--screenshot" sim --screenshot "$work/shot.png"

# Three game minutes of the greedy player, twice with one seed.
for run in a b; do
    "$bt" sim --minutes 3 --seed 7 --csv "$work/$run.csv" >"$work/$run.out" 2>"$work/$run.err"
    code=$?
    [ "$code" = 0 ] || fail "greedy run $run exited $code: $(cat "$work/$run.err")"
done
cmp -s "$work/a.csv" "$work/b.csv" || fail "the same seed gave two CSVs: $(diff "$work/a.csv" "$work/b.csv" | head -5)"
header="$(head -1 "$work/a.csv")"
[[ "$header" == second,money,income,balls_l1,*,platforms,level ]] || fail "CSV header: $header"
rows=$(($(wc -l <"$work/a.csv") - 1))
[ "$rows" = 180 ] || fail "$rows CSV rows for 3 game minutes, not 180"
[[ "$(sed -n 2p "$work/a.csv")" == 1,* ]] || fail "the first row is not second 1"
[[ "$(tail -1 "$work/a.csv")" == 180,* ]] || fail "the last row is not second 180"
out="$(cat "$work/a.out")"
[[ "$out" == *"sim: greedy, seed 7: 3:00 of game time"*"simulated seconds per wall second"* ]] || fail "summary head: $out"
[[ "$out" == *"sim: track 1 (level 1, from 0:00): "*"mean income "*"/s; bought "* ]] || fail "track line: $out"
[[ "$out" == *"sim: purchases "*" taps, "*" button presses, "*" platform drags"* ]] || fail "purchases: $out"
grep -q "^sim: 1:00 of 3:00, level 1, money " "$work/a.err" || fail "no progress line: $(cat "$work/a.err")"

# Longer, the greedy player gets past what stands between tracks: the level-completed screen, the
# rate-us pop-up on level 3 (answered "later"), and no tester's tool is pressed on its way.
"$bt" sim --minutes 8 --seed 7 --csv "$work/long.csv" >"$work/long.out" 2>"$work/long.err"
[ $? = 0 ] || fail "the long greedy run failed: $(cat "$work/long.err")"
level="$(tail -1 "$work/long.csv" | awk -F, '{print $NF}')"
[ "${level:-0}" -ge 4 ] || fail "after 8 game minutes the greedy player is on level $level, not past level 3"
! grep -q "QA report" "$work/long.err" || fail "the greedy player pressed the QA report's button"

# The played-in track of the soak (20 balls, six platforms): the greedy player merges at once and
# buys the next track while a merge is still in flight. Its three balls come back as one, so the
# census at the completion counts them so; nothing is lost.
played="$work/played"
mkdir -p "$played"
python3 - "$(dirname "$0")/../../scripts/crash-check" "$bt" "$played" <<'PY' || fail "could not seed the played-in save"
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("crash_check", sys.argv[1])
crash = importlib.util.module_from_spec(importlib.util.spec_from_loader("crash_check", loader))
loader.exec_module(crash)
crash.GAME = sys.argv[2]
platforms, _, _ = crash.content()
crash.seed_save(sys.argv[3], platforms)
PY
"$bt" sim --minutes 0.5 --seed 1 --data-dir "$played" --stats --quiet >"$work/played.out" 2>&1
[ $? = 0 ] || fail "the played-in run failed: $(cat "$work/played.out")"
grep -q "^sim: track 1 (level 1, from 0:00): completed" "$work/played.out" || fail "track 1 not completed: $(cat "$work/played.out")"
grep -q "^balls: .*none lost$" "$work/played.out" || fail "balls lost: $(grep '^balls' "$work/played.out")"

# The idle player never touches the screen; --quiet keeps the progress lines back.
out="$("$bt" sim --minutes 1 --strategy idle --quiet 2>"$work/idle.err")"
[ $? = 0 ] || fail "idle run failed: $(cat "$work/idle.err")"
[[ "$out" == *"0 in all); 0 taps, 0 button presses, 0 platform drags"* ]] || fail "idle touched the screen: $out"
[ ! -s "$work/idle.err" ] || fail "--quiet printed: $(cat "$work/idle.err")"

[ "$failures" = 0 ] || exit 1
echo "sim: all checks passed"

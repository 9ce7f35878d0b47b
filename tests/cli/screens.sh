#!/usr/bin/env bash
# Reaching the screens from the command line: --simulate runs the game manager's simulate
# operations at game times, --open-screen opens a screen once the level has loaded, and the session
# report lists the screens open at the end. Malformed or unknown names are refused with exit 2.
# Usage: screens.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

refused() { # expected-text args...
    local want="$1"
    shift
    local err
    err="$("$bt" --headless --frames 30 "$@" 2>&1 >/dev/null)"
    local code=$?
    [ "$code" = 2 ] || fail "'$*' exited $code, not 2: $err"
    [[ "$err" == *"$want"* ]] || fail "'$*' says '$err', not '$want'"
}
refused "--simulate" --simulate explode@1
refused "--simulate" --simulate fail
refused "--simulate" --simulate fail@-1
refused "--simulate" --simulate fail@soon
refused "no screen of that name" --open-screen Screen_Nowhere

# screens RUN-ARGS...: the "screen" lines of the session report.
screens() {
    "$bt" --headless --session-report --quiet "$@" | grep '^screen ' | tr '\n' ' '
}
got="$(screens --seconds 2)"
[ -z "$got" ] || fail "a plain run ends with screens open: $got"
got="$(screens --seconds 2 --simulate complete@1)"
[ "$got" = "screen Screen_LevelCompleted " ] || fail "complete@1: $got"
got="$(screens --seconds 3 --simulate continue@1)"
[ "$got" = "screen Screen_LevelFailedwithRevive " ] || fail "continue@1: $got"
# The countdown of 10 s runs out into the level-failed screen.
got="$(screens --seconds 13 --simulate continue@1)"
[ "$got" = "screen Screen_LevelFailed " ] || fail "continue@1 after the countdown: $got"
got="$(screens --seconds 2 --simulate fail@1)"
[ "$got" = "screen Screen_LevelFailed " ] || fail "fail@1: $got"
# Unanswered, the level-completed screen closes after 15 s and the next track loads.
out="$("$bt" --headless --session-report --seconds 20 --simulate complete@1)"
[[ "$out" != *"screen "* ]] || fail "the level-completed screen did not close by itself: $out"
got="$(screens --seconds 1 --open-screen Screen_GDPR --open-screen Screen_Settings)"
[ "$got" = "screen Screen_GDPR screen Screen_Settings " ] || fail "--open-screen: $got"

[ "$failures" = 0 ] || exit 1
echo "screens: all checks passed"

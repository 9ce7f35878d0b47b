#!/usr/bin/env bash
# The executable's ball check: a short headless run of track 1 with 20 balls passes and prints its
# figures; the mode refuses a window and a real save.
# Usage: balls_check.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

out="$("$bt" --headless --balls-check --seconds 90 2>&1)"
code=$?
[ "$code" = 0 ] || fail "--balls-check exited $code: $out"
[[ "$out" == *"balls check: 20 balls, 90.0 game seconds"* ]] || fail "no summary: $out"
[[ "$out" == *"earnings credited summing to"* ]] || fail "no earnings line: $out"
[[ "$out" == *"every ball kept looping"* ]] || fail "no verdict: $out"

"$bt" --balls-check --frames 1 >/dev/null 2>&1
[ $? = 2 ] || fail "--balls-check without --headless should be refused"
save="$(mktemp -d)"
"$bt" --headless --balls-check --data-dir "$save" --frames 1 >/dev/null 2>&1
[ $? = 2 ] || fail "--balls-check with --data-dir should be refused"
rm -rf "$save"

[ "$failures" = 0 ] || exit 1
echo "balls check: all checks passed"

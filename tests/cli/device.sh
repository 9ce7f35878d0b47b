#!/usr/bin/env bash
# The phone profiles: --device list prints them with their size, density and insets; an unknown
# name is refused with a pointer to the list; a known one runs.
# Usage: device.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

out="$("$bt" --device list 2>&1)"
[ $? = 0 ] || fail "--device list failed: $out"
[[ "$out" == *"iphone-x "*"1125 x 2436"*"458 dpi"*"t 132"* ]] || fail "no notched phone in the list: $out"
[[ "$out" == *"iphone-xs-max"* ]] || fail "no second notched family: $out"

out="$("$bt" --device no-such-phone --headless --frames 1 2>&1)"
[ $? = 2 ] || fail "an unknown device should be refused with 2"
[[ "$out" == *"no device named 'no-such-phone'"*"--device list"* ]] || fail "unclear refusal: $out"

save="$(mktemp -d)"
"$bt" --device iphone-x --headless --frames 5 --quiet --data-dir "$save" >/dev/null 2>&1
[ $? = 0 ] || fail "a headless run as iphone-x failed"
rm -rf "$save"

[ "$failures" = 0 ] || exit 1
echo "device: all checks passed"

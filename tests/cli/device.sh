#!/usr/bin/env bash
# The phone profiles: --device list prints them with their size, density and insets; an unknown
# name is refused with a pointer to the list; every phone keeps the HUD clear of its insets.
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

# Each phone as the player holds it: the top bar starts under the notch (the coin counter 18 canvas
# units below the inset, canvas units being width / 540 pixels) and the upgrade bar ends above the
# home indicator. The panels wake before the run takes the device's size, as in every start.
# name width height top-inset bottom-inset
while read -r name width height top bottom; do
    save="$(mktemp -d)"
    out="$("$bt" --device "$name" --headless --frames 30 --quiet --session-report --data-dir "$save" 2>&1)"
    status=$?
    rm -rf "$save"
    [ "$status" = 0 ] || { fail "a headless run as $name failed: $out"; continue; }
    coin="$(sed -n 's/^ui Coin Counter: left [0-9-]* top \([0-9-]*\) .*/\1/p' <<<"$out")"
    bar="$(sed -n 's/^ui Bar: .* bottom \([0-9-]*\)$/\1/p' <<<"$out")"
    expected=$(( top + 18 * width / 540 ))
    [ -n "$coin" ] && [ $(( coin - expected )) -le 2 ] && [ $(( expected - coin )) -le 2 ] ||
        fail "$name: the coin counter starts at ${coin:-nowhere} px, expected $expected: $out"
    [ -n "$bar" ] && [ "$bar" -le $(( height - bottom )) ] ||
        fail "$name: the upgrade bar ends at ${bar:-nowhere} px, under the $bottom px inset of $height: $out"
done <<'DEVICES'
iphone-x 1125 2436 132 102
iphone-xr 828 1792 88 68
pixel-7 1080 2400 118 0
galaxy-s10 1440 3040 145 0
desktop 540 960 0 0
DEVICES

[ "$failures" = 0 ] || exit 1
echo "device: all checks passed"

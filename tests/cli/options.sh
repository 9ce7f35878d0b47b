#!/usr/bin/env bash
# The executable's options and exit codes: a headless run, bad options, broken content.
# Usage: options.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

# expect CODE ARGS...: runs bouncetrack ARGS, keeps stdout in $out and stderr in $err.
expect() {
    local code="$1"
    shift
    out="$("$bt" "$@" 2>"$dir/stderr")"
    local got=$?
    err="$(cat "$dir/stderr")"
    [ "$got" = "$code" ] || fail "bouncetrack $* exited $got, expected $code (stderr: $err)"
}

expect 0 --headless --frames 600
[[ "$out" == "bouncetrack: 600 frames, 10.000 game seconds, "* ]] || fail "summary line: $out"

expect 0 --headless --seconds 2 --fps 30
[[ "$out" == "bouncetrack: 60 frames, 2.000 game seconds, "* ]] || fail "game seconds at 30 fps: $out"

expect 0 --headless --frames 10 --quiet
[ -z "$out" ] || fail "--quiet printed: $out"

expect 0 --version
[[ "$out" == "bouncetrack "* ]] || fail "version: $out"

for bad in "--frames -1" "--fps 0" "--fps abc" "--bogus" "--seconds -2" "--seconds nan" "--seconds inf" \
    "--seed -1" "--frames 1e3" "--width nan" "--seconds 0x10" "--seconds 1,5" "--frames 0x10" \
    "--frames 99999999999999999999"; do
    # shellcheck disable=SC2086
    expect 2 --headless $bad
    [[ "$err" == *"--help"* ]] || fail "'$bad' gives no hint: $err"
done

expect 2 --headless --frames 99999999999999999999
[[ "$err" == *"--frames"*"whole number of frames from 0 to 9223372036854775807"* ]] || fail "--frames too big: $err"
expect 2 --headless --seconds 0x10
[[ "$err" == *"--seconds"*"decimal number of seconds"* ]] || fail "--seconds 0x10: $err"

# Every command's help shows the options it takes, the game's own ones too, with placeholders that
# say what goes there.
while IFS='|' read -r command wanted; do
    # shellcheck disable=SC2086
    expect 0 $command --help
    for option in $wanted; do
        option="${option/=/ }"
        [[ "$out" == *"  $option "* ]] || fail "'$command --help' does not show $option: $out"
    done
    [[ "$out" != *TEXT* ]] || fail "'$command --help' says TEXT: $out"
done <<HELP
|--data-dir=DIR --content=DIR --seed=N --screenshot=FILE --frames=N
sim|--seed=N --data-dir=DIR --content=DIR --csv=FILE
prefs list|--data-dir=DIR
prefs set|--data-dir=DIR
remote list|--data-dir=DIR --content=DIR
analytics flush|--data-dir=DIR --content=DIR
HELP

# A look at a save that is not there makes none.
for command in "prefs list" "prefs get Coin" "remote list" "analytics list"; do
    # shellcheck disable=SC2086
    "$bt" $command --data-dir "$dir/none" >/dev/null 2>&1
    [ ! -e "$dir/none" ] || fail "'$command' made $(ls -R "$dir/none")"
done

expect 2 sim --minutes nan
[[ "$err" == *"--minutes"* ]] || fail "sim --minutes nan: $err"

# Output that cannot be written is a failure, not a finished run.
"$bt" --headless --frames 10 > /dev/full 2>"$dir/stderr"
got=$?
[ "$got" = 1 ] || fail "stdout on /dev/full exited $got: $(cat "$dir/stderr")"
expect 1 sim --minutes 0.05 --csv /dev/full --quiet
[[ "$err" == *"--csv /dev/full"* ]] || fail "sim --csv /dev/full: $err"

# Without a display the windowed game refuses to run unseen, unless the offscreen driver is asked for.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$bt" --frames 2 2>&1)"
got=$?
[ "$got" = 1 ] || fail "no display exited $got: $out"
[[ "$out" == *"no display"* ]] || fail "no display message: $out"
# ...before it opens the save or wakes: no launch is counted, no folder made, nothing queued.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$bt" --frames 2 \
    --data-dir "$dir/unseen" 2>&1)"
got=$?
[ "$got" = 1 ] || fail "no display with --data-dir exited $got: $out"
[ ! -e "$dir/unseen" ] || fail "a start without a display made $(ls -R "$dir/unseen")"
# A screenshot is pointed at the offscreen driver, not at --headless, which it refuses.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$bt" \
    --screenshot "$dir/x.png" 2>&1)"
got=$?
[ "$got" = 1 ] || fail "--screenshot without a display exited $got: $out"
[[ "$out" == *"SDL_VIDEODRIVER=offscreen"* && "$out" != *"--headless"* ]] || fail "screenshot hint: $out"

# Broken content: the game refuses to start and says where.
mkdir -p "$dir/content/config"
echo '{ "GamePlay": { "BallDistanceInPiper": "far" } }' > "$dir/content/config/GameConfig.json"
echo '{}' > "$dir/content/config/GameSettings.json"
expect 3 --headless --frames 1 --content "$dir/content"
[[ "$err" == *"GameConfig.json"*"/GamePlay/BallDistanceInPiper"* ]] || fail "broken content message: $err"

expect 3 --headless --frames 1 --content "$dir/missing"

# A symlink loop in the content is a content fault with its path, not a crash.
cp -r "$(cd "$(dirname "$0")/../.." && pwd)/content" "$dir/looped"
ln -s loop-b "$dir/looped/templates/loop-a"
ln -s loop-a "$dir/looped/templates/loop-b"
expect 3 --headless --frames 1 --content "$dir/looped"
[[ "$err" == *"templates/loop-"*"symbolic links"* ]] || fail "symlink loop message: $err"

[ "$failures" = 0 ] || exit 1
echo "options: all checks passed"

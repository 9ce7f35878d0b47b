#!/usr/bin/env bash
# Where the log goes: beside the save in a folder named with --data-dir; for the player's own save
# in $XDG_STATE_HOME/bouncetrack (~/.local/state/bouncetrack when it is unset or relative), its
# folders made 0700 and the file 0600, and none in the data folder.
# Usage: log_place.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

mode() { stat -c %a "$1" 2>/dev/null; }

"$bt" --headless --frames 2 --quiet --data-dir "$dir/named" || fail "a headless run with --data-dir failed"
[ -f "$dir/named/bouncetrack.log" ] || fail "no log beside the save of --data-dir: $(ls -A "$dir/named")"

# The player's own save needs a run with a display; offscreen rendering gives one without a screen.
# where: the state folder expected for the XDG_STATE_HOME value given (empty: unset).
for case in "unset|home/.local/state/bouncetrack" "relative/state|home/.local/state/bouncetrack" \
    "$dir/xdg-state|xdg-state/bouncetrack"; do
    value="${case%%|*}"
    where="$dir/${case#*|}"
    rm -rf "$dir/home" "$dir/xdg-state"
    mkdir -p "$dir/home"
    if [ "$value" = unset ]; then
        env -u XDG_STATE_HOME -u XDG_DATA_HOME HOME="$dir/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
            "$bt" --screenshot "$dir/shot.png" --frames 2 --quiet >"$dir/out" 2>&1
    else
        env -u XDG_DATA_HOME HOME="$dir/home" XDG_STATE_HOME="$value" SDL_VIDEODRIVER=offscreen \
            SDL_AUDIODRIVER=dummy "$bt" --screenshot "$dir/shot.png" --frames 2 --quiet >"$dir/out" 2>&1
    fi
    code=$?
    if [ "$code" != 0 ] && grep -qi "display\|EGL\|OpenGL\|context" "$dir/out"; then
        echo "log_place: no offscreen rendering on this machine, the state folder is not checked"
        break
    fi
    [ "$code" = 0 ] || fail "XDG_STATE_HOME=$value: the run exited $code: $(cat "$dir/out")"
    [ -f "$where/bouncetrack.log" ] || fail "XDG_STATE_HOME=$value: no log in $where"
    [ "$(mode "$where/bouncetrack.log")" = 600 ] || fail "XDG_STATE_HOME=$value: log mode $(mode "$where/bouncetrack.log")"
    [ "$(mode "$where")" = 700 ] || fail "XDG_STATE_HOME=$value: folder mode $(mode "$where")"
    [ -f "$dir/home/.local/share/bouncetrack/prefs.db" ] || fail "XDG_STATE_HOME=$value: the save is not in the data folder"
    [ ! -e "$dir/home/.local/share/bouncetrack/bouncetrack.log" ] || fail "XDG_STATE_HOME=$value: a log in the data folder"
done

[ "$failures" -eq 0 ] || exit 1

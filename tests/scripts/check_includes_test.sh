#!/usr/bin/env bash
# scripts/check-includes on the tiny tree in tests/data/include-check: the planted back-include is
# found, the tree without it passes, and each other kind of fault planted into a copy is found.
# Usage: check_includes_test.sh <repository top>
set -uo pipefail
top="${1:?usage: check_includes_test.sh <repository top>}"
check="$top/scripts/check-includes"
fixture="$top/tests/data/include-check"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

expect() { # name, tree, exit code, output pattern
    local out rc
    out="$(python3 "$check" "$2" 2>&1)"
    rc=$?
    if [ "$rc" -ne "$3" ] || ! grep -qE -- "$4" <<<"$out"; then
        echo "FAIL $1: exit $rc (expected $3), output:"
        echo "$out"
        failed=1
    fi
}

expect "planted back-include" "$fixture" 1 \
    '^engine/render/Planted.h:3: includes engine/ui/Button.h: ui is above render'
expect "planted back-include makes a cycle" "$fixture" 1 'include cycle: engine/render -> engine/ui'

# A copy without the planted file, then one more fault planted at a time.
plant() { # name, file, include
    rm -rf "$work/tree"
    cp -r "$fixture" "$work/tree"
    rm "$work/tree/engine/render/Planted.h"
    if [ -n "$2" ]; then
        mkdir -p "$(dirname "$work/tree/$2")"
        printf '#include "%s"\n' "$3" >>"$work/tree/$2"
    fi
}
plant clean "" ""
expect "clean tree" "$work/tree" 0 '^$'
plant game engine/core/Bad.cpp game/balls/Ball.h
expect "engine includes game" "$work/tree" 1 'Bad.cpp:1: includes game/balls/Ball.h: the engine knows nothing of the game'
plant app engine/scene/Bad.cpp app/main.cpp
expect "engine includes app" "$work/tree" 1 'includes app/main.cpp: the engine knows nothing of the executable'
plant unlisted engine/audio/Clip.h engine/core/Math.h
expect "area in no layer" "$work/tree" 1 'engine/audio is in no layer of docs/engine.md'
plant loop engine/audio/Clip.h engine/net/Socket.h
mkdir -p "$work/tree/engine/net"
printf '#include "engine/audio/Clip.h"\n' >"$work/tree/engine/net/Socket.h"
expect "loop between unlisted areas" "$work/tree" 1 'include cycle: engine/audio -> engine/net .*engine/net -> engine/audio'
plant top engine/scene/Bad.cpp engine/RegisterAll.h
expect "the top area is above every folder" "$work/tree" 1 'includes engine/RegisterAll.h: \(top\) is above scene'

exit $failed

#!/usr/bin/env bash
# Every template, layout and pool kind the game needs is checked at start: a content folder without
# one stops the game with exit code 3 and a message naming it, before the save is touched.
set -euo pipefail
exe="$1"
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# What is taken away (a file, or a pool kind's line) | what the message must name.
cases=(
    "file templates/ball.json|BallObject names no template: \"templates/ball\""
    "file ui/Notices.json|ui/Notices.json: cannot be read"
    "file ui/HUD.json|ui/HUD.json: cannot be read"
    "pool TapParticle|Pools.json: /PoolItemsDefinition: expected the kind \"TapParticle\""
)
for case in "${cases[@]}"; do
    removal="${case%%|*}"
    expected="${case#*|}"
    rm -rf "$work/content" "$work/save"
    cp -r "$src/content" "$work/content"
    read -r kind what <<<"$removal"
    if [ "$kind" = file ]; then
        rm "$work/content/$what"
    else
        python3 - "$work/content/config/Pools.json" "$what" <<'PY'
import json, sys
path, kind = sys.argv[1], sys.argv[2]
pools = json.load(open(path))
del pools["PoolItemsDefinition"][kind]
json.dump(pools, open(path, "w"))
PY
    fi
    set +e
    "$exe" --headless --frames 5 --content "$work/content" --data-dir "$work/save" 2>"$work/err"
    code=$?
    set -e
    [ "$code" -eq 3 ] || { echo "$removal: expected exit 3, got $code"; cat "$work/err"; exit 1; }
    grep -qF "$expected" "$work/err" || { echo "$removal: expected '$expected'"; cat "$work/err"; exit 1; }
    if "$exe" prefs get GameLaunchCount --data-dir "$work/save" >/dev/null 2>&1; then
        echo "$removal: the refused start counted a launch"
        exit 1
    fi
done
echo "required content: ok"

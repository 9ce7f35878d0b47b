#!/usr/bin/env bash
# A level list naming a level that does not exist stops the game at start-up with exit code 3 and a
# message naming the configuration entry and the levels file; the player's save is not touched.
set -euo pipefail
exe="$1"
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp -r "$src/content" "$work/content"
sed -i 's/"CycleLevels": \[[^]]*\]/"CycleLevels": ["Level 2", "Level 9"]/' "$work/content/config/GameConfig.json"

set +e
"$exe" --headless --frames 5 --content "$work/content" --data-dir "$work/save" 2>"$work/err"
code=$?
set -e
[ "$code" -eq 3 ] || { echo "expected exit 3, got $code"; cat "$work/err"; exit 1; }
grep -q 'GameConfig.json: /Levels/CycleLevels/1: names the level "Level 9"' "$work/err" || { cat "$work/err"; exit 1; }
grep -q 'levels/Levels.json does not hold' "$work/err" || { cat "$work/err"; exit 1; }
if "$exe" prefs get GameLaunchCount --data-dir "$work/save" >/dev/null 2>&1; then
    echo "the refused start counted a launch"
    exit 1
fi

# The shipped content starts, counts the launch and tops the money up.
"$exe" --headless --frames 5 --quiet --content "$src/content" --data-dir "$work/save"
"$exe" prefs get GameLaunchCount --data-dir "$work/save" | grep -qE 'int +1$'
"$exe" prefs get Coin --data-dir "$work/save" | grep -qE 'int +50$'
echo "level content: ok"

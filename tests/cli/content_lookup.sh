#!/usr/bin/env bash
# Where a copied or installed game finds its content: a "content" folder beside the executable
# first, then ../share/bouncetrack, before any fallback of a development build. Each place is
# proven by a broken configuration there, which the game names when it refuses to start.
# Usage: content_lookup.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
src_content="$(dirname "$0")/../../content"

broken() { # DIR: a content folder whose configuration does not parse
    mkdir -p "$1"
    cp -r "$src_content/." "$1"
    echo '{ "GamePlay": ' >"$1/config/GameConfig.json"
}

mkdir -p "$dir/usr/bin"
cp "$bt" "$dir/usr/bin/bouncetrack"
broken "$dir/usr/share/bouncetrack"
out="$("$dir/usr/bin/bouncetrack" --headless --frames 1 2>&1)"
[ $? = 3 ] || fail "an install with broken content did not refuse: $out"
has "$out" "$dir/usr/share/bouncetrack" "the installed content is read"

broken "$dir/usr/bin/content"
out="$("$dir/usr/bin/bouncetrack" --headless --frames 1 2>&1)"
[ $? = 3 ] || fail "a copy with broken content beside it did not refuse: $out"
has "$out" "$dir/usr/bin/content" "the content beside the executable comes first"

# A good install plays from its own content.
rm -rf "$dir/usr/bin/content" "$dir/usr/share/bouncetrack"
mkdir -p "$dir/usr/share/bouncetrack"
cp -r "$src_content/." "$dir/usr/share/bouncetrack"
"$dir/usr/bin/bouncetrack" --headless --frames 60 --quiet || fail "the install did not play (exit $?)"

[ "$failures" = 0 ] || exit 1
echo "content lookup: all checks passed"

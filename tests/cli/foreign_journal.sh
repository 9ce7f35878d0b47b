#!/usr/bin/env bash
# A save whose journal files belong to another user: a run as root is killed, leaving prefs.db-wal
# and -shm behind, and the folder is then used as nobody. The start is refused (exit 1) naming the
# journal, as for a read-only prefs.db, and the save is left as it is. Needs root to make the files
# and setpriv to drop to nobody; skipped otherwise.
# Usage: foreign_journal.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "foreign journal: skipped (needs root, setpriv and the user nobody)"
    exit 0
fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
save="$dir/save"

# Root's run, killed at its 8th write: the journal stays beside the save.
{ BT_PREFS_KILL_AT_WRITE=8 "$bt" --headless --seconds 60 --seed 3 --data-dir "$save" --quiet; } 2>/dev/null
[ -e "$save/prefs.db-wal" ] || fail "the killed run left no journal"
# The folder and the save are handed over; the journal is forgotten.
chmod 777 "$save"
chmod 666 "$save/prefs.db" "$save/prefs.lock"
before="$(cd "$save" && sha256sum prefs.db prefs.db-wal)"

as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
out="$(as_nobody "$bt" --headless --seconds 5 --data-dir "$save" --quiet 2>&1)"
code=$?
[ "$code" = 1 ] || fail "the start as nobody exited $code: $out"
has "$out" "$save/prefs.db-wal cannot be opened for writing" "the journal named"
has "$out" "belongs to another user (uid 0)" "its owner said"
has "$out" "left as it is" "the save kept"
[ "$(cd "$save" && sha256sum prefs.db prefs.db-wal)" = "$before" ] || fail "the save was changed"
ls "$save" | grep -q damaged && fail "the save was moved aside"

# The inspector refuses it the same way.
out="$(as_nobody "$bt" prefs set Coin 5 --data-dir "$save" 2>&1)"
code=$?
[ "$code" != 0 ] || fail "prefs set as nobody exited 0: $out"
has "$out" "prefs.db-wal" "the inspector names the journal"

# Root's next run (the owner) plays on the same save.
"$bt" --headless --seconds 5 --data-dir "$save" --quiet || fail "the owner's run exited $?"

[ "$failures" = 0 ] || exit 1
echo "foreign journal: all checks passed"

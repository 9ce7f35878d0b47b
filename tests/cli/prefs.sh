#!/usr/bin/env bash
# The save inspector: `bouncetrack prefs list | get | set | delete | clear` on a scratch folder.
# Usage: prefs.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

# run EXPECTED_CODE ARGS...: runs `bouncetrack prefs ARGS --data-dir DIR`, keeps stdout in $out and
# stderr in $err.
run() {
    local expected="$1"
    shift
    out="$("$bt" prefs "$@" --data-dir "$dir" 2>"$dir/stderr")"
    local code=$?
    err="$(cat "$dir/stderr")"
    if [ "$code" != "$expected" ]; then
        fail "prefs $* exited $code, expected $expected (stderr: $err)"
    fi
}

expect_out() {
    if [ "$out" != "$1" ]; then
        fail "expected output [$1], got [$out]"
    fi
}

expect_err_has() {
    case "$err" in
    *"$1"*) ;;
    *) fail "expected stderr to contain [$1], got [$err]" ;;
    esac
}

# An empty store lists nothing.
run 0 list
expect_out ""

# A new key takes its type from its text: int, then float, else string.
run 0 set Coin 120
expect_out "Coin  int  120"
run 0 set Speed 0.1
expect_out "Speed  float  0.1"
run 0 set Name "two words"
expect_out 'Name  string  "two words"'
run 0 set Negative -5
expect_out "Negative  int  -5"

# Every entry, ordered by key, in aligned columns.
run 0 list
expect_out 'Coin      int     120
Name      string  "two words"
Negative  int     -5
Speed     float   0.1'

run 0 get Coin
expect_out "Coin  int  120"

# A key keeps its type; a value that is not of that type is refused and changes nothing.
run 0 set Coin 75
expect_out "Coin  int  75"
run 2 set Coin lots
expect_err_has '"Coin" is an int'
run 2 set Coin 1.5
run 2 set Speed fast
expect_err_has '"Speed" is a float'
run 0 get Coin
expect_out "Coin  int  75"

# A type can be forced, which also changes the type of an existing key.
run 0 set --string Coin 75
expect_out 'Coin  string  "75"'
run 0 set --float Ratio 2
expect_out "Ratio  float  2"
run 0 set --int Level 3
expect_out "Level  int  3"
run 2 set --int Level 3.5
run 2 set --int --float Level 3

# Numbers too large for their type are refused, not rounded.
run 2 set Big 99999999999
expect_err_has "out of range"
run 1 get Big

# Strings show escapes, so nothing a value holds breaks the layout.
run 0 set Text 'say "hi"
next\line'
expect_out 'Text  string  "say \"hi\"\nnext\\line"'
run 0 set Empty ""
expect_out 'Empty  string  ""'
# A value that starts with a dash comes after "--" (and so after the options).
out="$("$bt" prefs set --data-dir "$dir" Dashed -- -abc 2>&1)" || fail "set after --: $out"
[ "$out" = 'Dashed  string  "-abc"' ] || fail "set after -- printed [$out]"

# Missing keys: a message and exit code 1.
run 1 get Nothing
expect_err_has 'no key "Nothing"'
run 1 delete Nothing
expect_err_has 'no key "Nothing"'

run 0 delete Text
run 1 get Text

# Values persist between runs; clear removes them all.
run 0 get Ratio
expect_out "Ratio  float  2"
run 0 clear
expect_out "deleted 8 keys from $dir/prefs.db"
run 0 list
expect_out ""

# Usage errors.
run 2
run 2 get
run 2 set OnlyAKey
run 2 frobnicate

# The option may also come before the subcommand.
out="$("$bt" --data-dir "$dir" prefs set Coin 5 2>&1)" || fail "--data-dir before prefs: $out"
[ "$out" = "Coin  int  5" ] || fail "--data-dir before prefs printed [$out]"

# A damaged save is moved aside, said so, and a fresh one started.
rm -f "$dir/prefs.db-wal" "$dir/prefs.db-shm"
printf 'not a database, but the player'"'"'s only copy' >"$dir/prefs.db"
run 0 list
expect_out ""
expect_err_has "$dir/prefs.db is not a database"
expect_err_has "moved to $dir/prefs-damaged-"
moved=("$dir"/prefs-damaged-*.db)
if [ ! -f "${moved[0]}" ] || [ "$(cat "${moved[0]}")" != "not a database, but the player's only copy" ]; then
    fail "the damaged save was not kept as it was"
fi

# A folder that cannot hold a save is an error naming it.
touch "$dir/a-file"
out="$("$bt" prefs list --data-dir "$dir/a-file" 2>&1)"
code=$?
[ "$code" = 1 ] || fail "an unusable data folder exited $code"
case "$out" in *"$dir/a-file"*) ;; *) fail "the error does not name the folder: $out" ;; esac

# While the game runs on a save, the inspector (or a second game) is refused.
game_dir="$dir/game"
"$bt" --headless --quiet --frames 1000000000 --data-dir "$game_dir" &
game=$!
for _ in $(seq 1 500); do
    [ -f "$game_dir/prefs.lock" ] && ! flock -n "$game_dir/prefs.lock" true && break
    sleep 0.01
done
out="$("$bt" prefs list --data-dir "$game_dir" 2>&1)"
code=$?
[ "$code" = 1 ] || fail "the inspector ran beside the game (exit $code)"
case "$out" in *"in use by another running bouncetrack"*) ;; *) fail "no clear refusal: $out" ;; esac
out="$("$bt" --headless --quiet --frames 1 --data-dir "$game_dir" 2>&1)"
code=$?
[ "$code" = 1 ] || fail "a second game ran on the same save (exit $code)"
kill -TERM "$game"
wait "$game" || fail "the game did not stop cleanly on SIGTERM"
"$bt" prefs list --data-dir "$game_dir" >/dev/null 2>&1 || fail "the lock outlived the game"

# Whatever the umask, the data folder (and the parents the game makes) and every file in it are
# the player's alone.
(umask 000 && "$bt" --headless --seconds 5 --data-dir "$dir/private/a/b" --quiet) || fail "the umask-000 run exited $?"
open_ones="$(find "$dir/private" -perm /077)"
[ -z "$open_ones" ] || fail "open to others under umask 000: $(ls -ld $open_ones)"

# Money the game cannot read (stored as text) is never written over by what play earns from the
# default: two minutes of play leave it as it was, said once in the log.
coin_dir="$dir/coin"
"$bt" prefs set Coin 123456 --string --data-dir "$coin_dir" >/dev/null
"$bt" --headless --seconds 120 --seed 4 --data-dir "$coin_dir" --quiet 2>"$coin_dir.err" ||
    fail "play on a text Coin exited $?: $(cat "$coin_dir.err")"
out="$("$bt" prefs get Coin --data-dir "$coin_dir")"
[ "$out" = 'Coin  string  "123456"' ] || fail "the unreadable Coin became: $out"
[ "$(grep -c '"Coin" holds a value that is not a readable int' "$coin_dir.err")" = 1 ] ||
    fail "not said once: $(cat "$coin_dir.err")"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "prefs inspector: all checks passed"

#!/usr/bin/env bash
# Every option README.md documents for bouncetrack is one its parser takes: each `--option` of the
# options table must be listed by `bouncetrack --help`, and each option of a documented command line
# (`bouncetrack ...` or `build/release/app/bouncetrack ...` in backticks, a subcommand's included)
# by the --help of the command it is given to. Options of scripts, cmake and other tools are not
# bouncetrack's and are left out.
# Usage: readme_options.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
readme="$(dirname "$0")/../../README.md"
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

[ -f "$readme" ] || { echo "FAIL: no README at $readme" >&2; exit 1; }

# Lines "WORDS:--option": the command (empty for the game itself, else "sim", "prefs set", ...)
# and one documented option of it.
documented="$(python3 - "$readme" <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
subcommands = {"sim": 1, "prefs": 2, "remote": 2, "analytics": 2, "qa-report": 2}
found = set()
# The options table: rows that start with an option.
for row in re.findall(r"^\| `--.*$", text, re.M):
    cell = row.split("|")[1]
    for option in re.findall(r"--[a-z][a-z-]*", cell):
        found.add(("", option))
# Command lines in backticks, which may wrap over a line.
for span in re.findall(r"`((?:build/release/app/)?bouncetrack [^`]*)`", text):
    words = span.split()[1:]
    command = []
    if words and words[0] in subcommands:
        depth = subcommands[words[0]]
        command = [w for w in words[:depth] if not w.startswith("-")]
        # "prefs list | get KEY | set ..." documents several subcommands at once: each option goes
        # with the nearest subcommand word before it.
        if words[0] == "prefs":
            current = "list"
            for w in words[1:]:
                if w in ("list", "get", "set", "delete", "clear"):
                    current = w
                for option in re.findall(r"--[a-z][a-z-]*", w):
                    found.add(("prefs " + current, option))
            continue
    for option in re.findall(r"--[a-z][a-z-]*", " ".join(words)):
        found.add((" ".join(command), option))
for command, option in sorted(found):
    print(command + ":" + option)
EOF
)" || { echo "FAIL: could not read the README's options" >&2; exit 1; }

[ -n "$documented" ] || fail "no documented options found in $readme"
count=0
while IFS=: read -r command option; do
    # shellcheck disable=SC2086
    help="$("$bt" $command --help 2>&1)" || fail "bouncetrack $command --help failed: $help"
    if ! grep -qE -- "(^|[ ,])${option}([ =]|$)" <<<"$help"; then
        fail "README.md documents 'bouncetrack ${command:+$command }$option', which its --help does not list"
    fi
    count=$((count + 1))
done <<<"$documented"
[ "$count" -ge 20 ] || fail "only $count documented options found: is the options table still read?"

[ "$failures" -eq 0 ] || exit 1
echo "readme_options: $count documented options, each accepted"

#!/usr/bin/env bash
# A scripted session through the upgrade buttons, killed and restarted on the same save: two balls,
# two platforms and a merge are bought by clicking the buttons by name at game times; the process
# is killed with SIGKILL; a restart on that save shows the balls (with their levels), the platforms
# (at their places), the money and the prices as the killed session left them. Also: broken
# upgrade-button content stops the game with the file and what is wrong, and the option refuses
# malformed clicks and unknown buttons.
# Usage: upgrade_session.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
dir="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

save="$dir/save"
mkdir -p "$save"
"$bt" prefs set Coin 1000 --data-dir "$save" >/dev/null || fail "could not seed the money"

# The session. The last click comes well after the merge has flown, so once its line is out every
# purchase is done; the game then runs on (earning) until it is killed.
"$bt" --headless --data-dir "$save" --seconds 100000 \
    --click AddBallUpgradeLevel@1 --click AddBallUpgradeLevel@2 \
    --click PlatformUpgradeLevel@3 --click PlatformUpgradeLevel@4 \
    --click MergeUpgradeLevel@8 --click AddBallUpgradeLevel@14 >"$dir/run1.txt" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
    grep -q "click AddBallUpgradeLevel at 14" "$dir/run1.txt" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -KILL "$pid" 2>/dev/null
{ wait "$pid"; } 2>/dev/null
code=$?
pid=""
[ "$code" = 137 ] || fail "the session was to be killed, it ended with $code: $(cat "$dir/run1.txt")"
grep -q "click MergeUpgradeLevel at 8.000 s: pressed" "$dir/run1.txt" ||
    fail "the merge button was not pressable: $(cat "$dir/run1.txt")"
[ "$(grep -c ': pressed' "$dir/run1.txt")" = 6 ] || fail "not every click bought: $(cat "$dir/run1.txt")"

"$bt" prefs list --data-dir "$save" >"$dir/saved.txt" || fail "the killed session's save does not read"
"$bt" --headless --data-dir "$save" --frames 1 --session-report --quiet >"$dir/restart.txt" 2>&1 ||
    fail "the restart failed: $(cat "$dir/restart.txt")"

python3 - "$dir/saved.txt" "$dir/restart.txt" "$dir/run1.txt" <<'PY' || failures=$((failures + 1))
import json, re, sys

saved, restart, run1 = (open(p).read() for p in sys.argv[1:4])
prefs = {}
for line in saved.splitlines():
    key, kind, value = line.split(None, 2)
    prefs[key] = json.loads(value) if kind == "string" else float(value) if kind == "float" else int(value)
report = restart.splitlines()
problems = []

def expect(what, got, wanted):
    if got != wanted:
        problems.append(f"{what}: the restart has {got!r}, the killed session {wanted!r}")

expect("money", next(l for l in report if l.startswith("money ")), f"money {prefs['Coin']}")

count = prefs["BallCountData"]
levels = [prefs.get(f"BallLevel{i}", 1) for i in range(count)]
expect("balls", next(l for l in report if l.startswith("balls ")),
       f"balls {count}:" + "".join(f" {v}" for v in levels))
if 2 not in levels:
    problems.append(f"no level-2 ball was saved after the merge: {levels}")

expect("platform count", next(l for l in report if l.startswith("platforms ")),
       f"platforms {prefs['PlatformCountData']}")
if prefs["PlatformCountData"] != 3:
    problems.append(f"three platforms were bought or given, the save has {prefs['PlatformCountData']}")
for line in report:
    m = re.fullmatch(r"platform (\S+) at (\S+) (\S+) (\S+)", line)
    if not m:
        continue
    key = next(k for k in prefs if k.startswith("TransformData_") and k.endswith("_" + m[1]))
    p = json.loads(prefs[key])["Position"]
    if any(abs(float(m[i + 2]) - p[a]) > 1e-3 for i, a in enumerate("xyz")):
        problems.append(f"platform {m[1]} is at {m[2:5]}, saved at {p}")

# Prices: each button's last click showed its new price; the restart shows the same one. The merge
# button shows "MAX" again once its merge has left no three balls of one level.
expected = {"AddBallUpgradeLevel": (3, "$28", "$28"), "PlatformUpgradeLevel": (2, "$49", "$49"),
            "MergeUpgradeLevel": (1, "$32", "MAX")}
for name, (level, price, after) in expected.items():
    last = [l for l in run1.splitlines() if l.startswith(f"click {name} ")][-1]
    shown = re.search(r'shows "([^"]*)"', last)[1]
    line = next(l for l in report if l.startswith(f"upgrade {name}:"))
    expect(f"{name} level", re.search(r"level (\d+)", line)[1], str(prefs[name]))
    if prefs[name] != level or f'shows "{after}"' not in line or shown != price:
        problems.append(f"{name}: expected level {level} at {price}; session showed {shown}, restart: {line}")

for p in problems:
    print("FAIL:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# Options: malformed clicks are refused before anything starts; an unknown button stops the run.
"$bt" --headless --frames 1 --click NoTime >/dev/null 2>&1
[ $? = 2 ] || fail "--click without @SECONDS should be refused"
"$bt" --headless --frames 1 --click "AddBallUpgradeLevel@-1" >/dev/null 2>&1
[ $? = 2 ] || fail "--click with a negative time should be refused"
out="$("$bt" --headless --frames 10 --click Nothing@0 2>&1)"
[ $? = 2 ] || fail "--click on an unknown button should stop with 2"
[[ "$out" == *'no button named "Nothing"'* ]] || fail "no message for the unknown button: $out"

# Broken upgrade-button content: the game refuses to start and names the file and the fault.
cp -r "$(dirname "$0")/../../content" "$dir/content"
python3 - "$dir/content/ui/UpgradeButtons.json" <<'PY'
import json, sys
p = sys.argv[1]
doc = json.load(open(p))
safe = doc["objects"][0]["children"][0]
bar = next(c for c in safe["children"] if c["name"] == "Bar")
platform = next(b for b in bar["children"] if b["name"] == "PlatformUpgradeLevel")
platform["children"] = [c for c in platform["children"] if c["name"] != "Cost Text"]
button = next(c for c in platform["components"] if c["type"] == "ExtendedButton")
button["fields"]["m_Texts"] = [t for t in button["fields"]["m_Texts"] if not t.endswith("Cost Text")]
json.dump(doc, open(p, "w"))
PY
out="$("$bt" --headless --frames 1 --content "$dir/content" 2>&1)"
[ $? = 3 ] || fail "broken upgrade buttons should stop the game with 3: $out"
[[ "$out" == *"UpgradeButtons.json"*'"Cost Text"'* ]] || fail "the fault does not name the file and the child: $out"

[ "$failures" = 0 ] || exit 1
echo "upgrade session: all checks passed"

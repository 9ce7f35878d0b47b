#!/usr/bin/env bash
# `bouncetrack analytics list | flush` on a scratch save: a run queues its events while the
# collector is unreachable, `list` shows them, `flush` sends them to a collector this script starts
# on 127.0.0.1 (which checks the signature over the gzip bytes and unpacks them), and the secret key
# shows nowhere: not in the output, the log or the outbox file.
# Usage: analytics.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"

data="$work/data"
game_key="5c6bcb5402204249437fb5a7a80a4959"
secret="clitestsecret0000000000000000000000000000"

has "$("$bt" analytics list --data-dir "$data")" "0 event(s) queued" "fresh save"
"$bt" analytics list --service Nope --data-dir "$data" >/dev/null 2>&1
[ $? = 2 ] || fail "an unknown service should exit 2"
err="$("$bt" analytics flush --data-dir "$data" 2>&1 >/dev/null)"
[ $? = 3 ] || fail "flush without a collector should exit 3"
has "$err" "GameAnalyticsGameKey is empty" "no collector"

with_collector() { # content_dir url
    cp -r "$here/../../content" "$1"
    python3 - "$1/config/GameSettings.json" "$2" "$game_key" "$secret" <<'PY'
import json, sys
path, url, key, secret = sys.argv[1:]
settings = json.load(open(path))
settings["Analytics"] = {"GameAnalyticsGameKey": key, "GameAnalyticsSecretKey": secret, "GameAnalyticsUrl": url}
json.dump(settings, open(path, "w"))
PY
}

# A run while the collector cannot be reached: everything stays queued.
with_collector "$work/offline" "http://127.0.0.1:1"
"$bt" --headless --frames 120 --data-dir "$data" --content "$work/offline" >/dev/null 2>&1 || fail "the game run failed"
out="$("$bt" analytics list --service GameAnalytics --data-dir "$data")" || fail "list exited $?"
has "$out" '"category":"user"' "queued session start"
has "$out" '"event_id":"Start:01"' "queued level start of the first track"
has "$out" "\"category\":\"session_end\"" "queued session end"
has "$out" "4 event(s) queued for GameAnalytics" "queued count"

# A flush that cannot reach the collector says so in its own words, with no log lines beside them.
all="$("$bt" analytics flush --data-dir "$data" --content "$work/offline" 2>&1)"
has "$all" "left in the outbox 4" "offline flush keeps the events"
[[ "$all" != *"[bouncetrack]"* ]] || fail "log lines from analytics flush: $all"

python3 - "$work/port" "$secret" "$work/received" <<'PY' &
import base64, gzip, hashlib, hmac, http.server, json, os, sys, time
port_file, secret, received = sys.argv[1:]
class H(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        raw = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        sig = base64.b64encode(hmac.new(secret.encode(), raw, hashlib.sha256).digest()).decode()
        if self.headers.get("Authorization") != sig or self.headers.get("Content-Encoding") != "gzip":
            self.reply(401, b"{}")
            return
        body = json.loads(gzip.decompress(raw))
        if self.path.endswith("/init"):
            # A file beside the script's work folder switches the game off at the collector.
            enabled = not os.path.exists(received + ".disabled")
            if os.path.exists(received + ".malformed"):
                enabled = "yes"
            self.reply(200, json.dumps({"enabled": enabled, "server_ts": int(time.time())}).encode())
            return
        with open(received, "a") as f:
            for e in body:
                f.write(e["category"] + " " + e.get("event_id", "") + "\n")
        self.reply(200, b"{}")
    def reply(self, code, body):
        self.send_response(code)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
s = http.server.HTTPServer(("127.0.0.1", 0), H)
open(port_file + ".tmp", "w").write(str(s.server_port))
os.rename(port_file + ".tmp", port_file)
s.serve_forever()
PY
server_pid=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.05; done
with_collector "$work/online" "http://127.0.0.1:$(cat "$work/port")"

# While a game holds the save, flush refuses (the game sends the same events itself).
exec 9>"$data/prefs.lock"
flock -n 9 || fail "the script could not take the save's lock"
err="$("$bt" analytics flush --data-dir "$data" --content "$work/online" 2>&1 9>&- >/dev/null)"
[ $? = 5 ] || fail "flush beside a running game should exit 5"
has "$err" "in use by another running bouncetrack" "flush beside a running game"
exec 9>&-
[ -f "$work/received" ] && fail "flush beside a running game sent something"

# An init answer of the wrong shape is a failed request: flush says so and keeps everything.
touch "$work/received.malformed"
all="$("$bt" analytics flush --data-dir "$data" --content "$work/online" 2>&1)"
[ $? = 1 ] || fail "flush after a malformed init should exit 1: $all"
has "$all" '"enabled" is string, not true or false' "malformed init"
has "$all" "left in the outbox 4" "malformed init keeps the events"
rm "$work/received.malformed"

# A game switched off at the collector: nothing is sent, the events stay, and flush says so.
touch "$work/received.disabled"
err="$("$bt" analytics flush --data-dir "$data" --content "$work/online" 2>&1 >/dev/null)"
[ $? = 4 ] || fail "flush of a disabled game should exit 4"
has "$err" "has this game disabled" "disabled game"
has "$err" "4 event(s) stay queued" "disabled game keeps the events"
rm "$work/received.disabled"

all="$("$bt" analytics flush --data-dir "$data" --content "$work/online" 2>&1)" || fail "flush exited $?: $all"
has "$all" "4 event(s): HTTP 200, accepted" "flush"
has "$all" "accepted 4, rejected 0, left in the outbox 0" "flush summary"
has "$(cat "$work/received" 2>/dev/null)" "progression Start:01" "collector got the level start"
has "$("$bt" analytics list --service GameAnalytics --data-dir "$data")" "0 event(s) queued" "after flush"
# The services without a desktop client keep their events.
has "$("$bt" analytics list --service AppMetrica --data-dir "$data")" '"event":"level_start"' "AppMetrica kept"

case "$all" in *"$secret"*) fail "the secret key was printed: $all" ;; esac
for f in "$data"/*; do
    grep -q "$secret" "$f" && fail "the secret key is in $(basename "$f")"
done

[ "$failures" = 0 ] || exit 1
echo "analytics: all checks passed"

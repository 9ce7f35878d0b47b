#!/usr/bin/env bash
# `bouncetrack remote list | fetch` on a scratch save, the fetch against a service this script
# starts on 127.0.0.1: what changed is printed, a wrong-typed value is kept, a failed fetch exits 1
# with the reason, and the API key shows nowhere.
# Usage: remote.sh PATH_TO_BOUNCETRACK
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
key="cli-test-key-5150"

# A fresh save: every value is its default.
out="$("$bt" remote list --data-dir "$data")" || fail "remote list exited $?"
[ "$(echo "$out" | wc -l)" = 15 ] || fail "remote list: expected 15 lines, got [$out]"
has "$out" "MaxContinueAmount                 int     default  1" "fresh list"
"$bt" prefs set IsRateUsEnabled 0 --int --data-dir "$data" >/dev/null
has "$("$bt" remote list --data-dir "$data")" "IsRateUsEnabled                   bool    stored   false" "stored value"

# The shipped settings name no service.
err="$("$bt" remote fetch --data-dir "$data" 2>&1 >/dev/null)"
[ $? = 1 ] || fail "remote fetch without a service should exit 1"
has "$err" "RemoteConfig/Url is empty" "no service"

# A service on a port of its own.
python3 - "$work/port" <<'PY' &
import http.server, json, sys
class H(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        body = json.dumps({"state": "UPDATE", "entries": {
            "MaxContinueAmount": "3", "InterstitialCoolDown": "abc", "IsBannerEnabled": "true",
            "ConfigVersion": "\x1b]0;owned\x07\x1b[2J2.0"}}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
s = http.server.HTTPServer(("127.0.0.1", 0), H)
open(sys.argv[1] + ".tmp", "w").write(str(s.server_port))
import os; os.rename(sys.argv[1] + ".tmp", sys.argv[1])
s.serve_forever()
PY
server_pid=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.05; done
port="$(cat "$work/port")"

content="$work/content"
mkdir -p "$content/config"
cp "$here/../../content/config/"*.json "$content/config/"
python3 - "$content/config/GameSettings.json" "$port" "$key" <<'PY'
import json, sys
path, port, key = sys.argv[1:]
settings = json.load(open(path))
settings["RemoteConfig"] = {"Url": "http://127.0.0.1:" + port, "ProjectId": "game", "ApiKey": key,
                            "AppId": "1:42:web:abc"}
json.dump(settings, open(path, "w"))
PY

# No installation id yet: the game makes one at its first start.
err="$("$bt" remote fetch --data-dir "$data" --content "$content" 2>&1 >/dev/null)"
[ $? = 1 ] || fail "remote fetch without an installation id should exit 1"
has "$err" "installation id" "no installation id"

"$bt" prefs set InstallationID install-1 --string --data-dir "$data" >/dev/null
all="$("$bt" remote fetch --data-dir "$data" --content "$content" 2>&1)" || fail "remote fetch exited $?: $all"
has "$all" "MaxContinueAmount: 1 -> 3" "fetch"
has "$all" "IsBannerEnabled: false -> true" "fetch"
has "$all" "InterstitialCoolDown: kept 0; the service's value is not of type int" "fetch"
[[ "$all" != *"[bouncetrack]"* ]] || fail "log lines from remote fetch: $all"
case "$all" in *"$key"*) fail "the API key was printed: $all" ;; esac
# Control characters from the service are shown escaped, never sent to the terminal.
case "$all" in *$'\e'*) fail "remote fetch printed a raw escape: $all" ;; esac
has "$all" 'ConfigVersion: 0.1 -> \x1b]0;owned\x07\x1b[2J2.0' "escaped fetch output"
listed="$("$bt" remote list --data-dir "$data")"
case "$listed" in *$'\e'*) fail "remote list printed a raw escape: $listed" ;; esac
has "$listed" '"\x1b]0;owned\x07\x1b[2J2.0"' "escaped list output"
# prefs list shows stored keys the same way.
"$bt" prefs set $'Odd\e[2J' 1 --int --data-dir "$data" >/dev/null
listed="$("$bt" prefs list --data-dir "$data")"
case "$listed" in *$'\e'*) fail "prefs list printed a raw escape: $listed" ;; esac
has "$listed" 'Odd\x1b[2J' "escaped prefs key"
has "$("$bt" remote list --data-dir "$data")" "MaxContinueAmount                 int     stored   3" "after fetch"

# The service gone: exit 1 with the reason, the values as they were.
kill "$server_pid"
wait "$server_pid" 2>/dev/null
server_pid=""
all="$("$bt" remote fetch --data-dir "$data" --content "$content" 2>&1)"
[ $? = 1 ] || fail "remote fetch with no service listening should exit 1"
has "$all" "no reply from the service" "service gone"
case "$all" in *"$key"*) fail "the API key was printed: $all" ;; esac
has "$("$bt" remote list --data-dir "$data")" "MaxContinueAmount                 int     stored   3" "after a failed fetch"

[ "$failures" = 0 ] || exit 1
echo "remote: all checks passed"

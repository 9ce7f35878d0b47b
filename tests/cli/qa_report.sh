#!/usr/bin/env bash
# `bouncetrack qa-report show FILE`: the summary of a report (levels, frame rate, peak memory,
# warnings and errors), and a clear error naming the file for one that is missing or no report.
# Usage: qa_report.sh PATH_TO_BOUNCETRACK
set -uo pipefail

bt="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=lib/checks.sh
source "$(dirname "$0")/lib/checks.sh"
has() { # text wanted what
    case "$1" in
    *"$2"*) ;;
    *) fail "$3: expected [$2] in [$1]" ;;
    esac
}

entry() { # type value stamp
    printf '{"EntryType": %s, "Value": "%s", "TimeStamp": "%s", "PlayerPos": "", "LevelID": ""}' "$1" "$2" "$3"
}
entries() { # entry...
    local IFS=,
    printf '{"Entries": [%s]}' "$*"
}
none="$(entries)"
level() { # seconds fps1 fps2 memory1 memory2 errors
    local errs=()
    for ((i = 0; i < $6; i++)); do errs+=("$(entry 1 '{\"Log\":\"boom\",\"StackTrace\":\"\"}' 2)"); done
    printf '{"TimePlaying": %s, "Warnings": %s, "Errors": %s, "FPS": %s, "Batches": %s, "SetPassCalls": %s, "Triangles": %s, "SystemMemory": %s, "GC": %s}' \
        "$(entries "$(entry 0 "$1" "")")" "$none" "$(entries ${errs[@]+"${errs[@]}"})" \
        "$(entries "$(entry 2 "$2" 1.02)" "$(entry 2 "$3" 2.04)")" "$none" "$none" "$none" \
        "$(entries "$(entry 2 "$4" 1.02)" "$(entry 2 "$5" 2.04)")" "$(entries "$(entry 2 20.5 1.02)")"
}
cat >"$work/report.json" <<JSON
{"BuildInfo": {"ReportVersion": "1", "Name": "bouncetrack", "BundleID": "bouncetrack", "Version": "0.1.0", "EngineVersion": "e"},
 "DeviceInfo": {"OS": "Linux", "CPU": "cpu", "SystemMemory": "16000", "GPU": "", "GPU_Memory": "0", "GraphicsAPI": "", "Resolution": "960 / 540", "ScreenSize": "~3.4\""},
 "GlobalInfo": {"LoadingTime": 0.5, "LoadingMemory": 40.25, "LoadingGC": 10, "Warnings": $(entries "$(entry 1 w 0.1)"), "Errors": $none},
 "LevelInfo": {"keyData": [1, 2], "valueData": [$(level 63.5 60 58 80.5 81.25 0), $(level 12 30 61 90.75 85 2)]}}
JSON

out="$("$bt" qa-report show "$work/report.json")" || fail "qa-report show exited $?"
has "$out" "levels: 2" "level count"
has "$out" "level 1: played 63.5 s, 2 samples, fps mean 59.0, worst 58; peak memory 81.25 MiB; 0 warnings, 0 errors" "level 1"
has "$out" "level 2: played 12.0 s, 2 samples, fps mean 45.5, worst 30; peak memory 90.75 MiB; 0 warnings, 2 errors" "level 2"
has "$out" "frame rate: mean 52.2, worst 30 (over 4 samples)" "frame rate"
has "$out" "peak memory: 90.75 MiB resident, 20.50 MiB heap" "peak memory"
has "$out" "warnings: 1 (1 outside levels), errors: 2 (0 outside levels)" "messages"

err="$("$bt" qa-report show "$work/missing.json" 2>&1 >/dev/null)"
[ $? = 1 ] || fail "a missing file should exit 1"
has "$err" "missing.json" "missing file named"

echo '{"BuildInfo": {}}' >"$work/other.json"
err="$("$bt" qa-report show "$work/other.json" 2>&1 >/dev/null)"
[ $? = 1 ] || fail "a file that is no report should exit 1"
has "$err" "other.json: /BuildInfo/ReportVersion: missing (not a QA report)" "what is missing"

"$bt" qa-report >/dev/null 2>&1
[ $? = 2 ] || fail "qa-report without an action should exit 2"

[ "$failures" = 0 ] || exit 1
echo "qa_report: all checks passed"

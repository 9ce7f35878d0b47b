#!/usr/bin/env python3
"""The browser test: headless Chromium plays the development web build (build/web) through the
DevTools protocol, against servers this test starts on 127.0.0.1 only (the page's and a
GameAnalytics collector's). Prints one line per check and closes with "N passed, N failed".

It loads the page and waits for the first frame, looks at the canvas for the track and the
buttons, taps the Ball button (touch) and sees the money fall, drags a platform (mouse), reloads
and finds the money and the platform where they were, then runs with the network off and with the
collector up and sees every event delivered exactly once. Figures (time to the first frame, frame
time, download size) are printed for docs/web.md."""
import argparse
import base64
import gzip
import hashlib
import hmac
import http.server
import json
import os
import re
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import cdp  # noqa: E402
import serve  # noqa: E402

GAME_KEY = "0a1b2c3d4e5f60718293a4b5c6d7e8f9"
SECRET_KEY = "browsertest0123456789abcdefghijklmnopqr"


# --- results -----------------------------------------------------------------------------------
class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"ok   {what}" + (f" ({detail})" if detail else ""), flush=True)
        else:
            self.failed += 1
            print(f"FAIL {what}" + (f": {detail}" if detail else ""), flush=True)
        return ok


# --- the loopback collector ----------------------------------------------------------------------
class Collector:
    """A GameAnalytics collector on 127.0.0.1: checks the signature, counts every event's UUID."""

    def __init__(self, port=0):
        self.lock = threading.Lock()
        self.events = {}  # event body -> requests it came in
        self.alike = {}  # event body -> the most times it came in one request
        self.requests = 0
        self.faults = []
        collector = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def cors(self):
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Access-Control-Allow-Methods", "POST")
                self.send_header("Access-Control-Allow-Headers", "Authorization, Content-Type, Content-Encoding")

            def do_OPTIONS(self):
                self.send_response(204)
                self.cors()
                self.end_headers()

            def do_POST(self):
                raw = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                expected = base64.b64encode(hmac.new(SECRET_KEY.encode(), raw, hashlib.sha256).digest()).decode()
                body = gzip.decompress(raw) if self.headers.get("Content-Encoding") == "gzip" else raw
                with collector.lock:
                    collector.requests += 1
                    if self.headers.get("Authorization") != expected:
                        collector.faults.append(f"{self.path}: wrong signature")
                path = self.path
                if path.endswith("/init"):
                    reply = {"enabled": True, "server_ts": int(time.time())}
                elif path.endswith("/events"):
                    # Sent events carry no id of their own: an event is its whole body. Two alike in
                    # one request are two events (a pause and another pause in the same second); one
                    # that comes again in a later request was sent twice.
                    here = {}
                    for event in json.loads(body):
                        key = json.dumps(event, sort_keys=True)
                        here[key] = here.get(key, 0) + 1
                    with collector.lock:
                        for key, times in here.items():
                            collector.events[key] = collector.events.get(key, 0) + 1
                            collector.alike[key] = max(collector.alike.get(key, 0), times)
                    reply = {}
                else:
                    self.send_response(404)
                    self.cors()
                    self.end_headers()
                    return
                data = json.dumps(reply).encode()
                self.send_response(200)
                self.cors()
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.port = self.server.server_address[1]

    def start(self):
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def free_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# --- the page's server, with the test's settings beside the build ------------------------------
def page_server(directory, settings_json):
    class Handler(serve.Handler):
        def do_GET(self):
            if self.path.split("?")[0] == "/bt-test/settings.json":
                data = settings_json.encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)
                return
            super().do_GET()

    import functools
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# --- screenshots -----------------------------------------------------------------------------------
def decode_png(data):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG that is not interlaced."""
    pos, chunks = 8, b""
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
            assert depth == 8 and body[12] == 0
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def share(rows, box, test):
    """The share of the pixels in box (x0, y0, x1, y1) that pass the colour test."""
    x0, y0, x1, y1 = (int(v) for v in box)
    hits = total = 0
    for y in range(max(0, y0), min(len(rows), y1)):
        for x in range(max(0, x0), min(len(rows[0]), x1)):
            total += 1
            hits += test(*rows[y][x])
    return hits / total if total else 0


# --- the page's state -------------------------------------------------------------------------------
def report(browser):
    text = browser.eval("Module._bt_web_probe ? UTF8ToString(Module.ccall('bt_web_probe','number',['string'],['report'])) : ''")
    return text or ""


def money(text):
    m = re.search(r"^money (-?\d+)$", text, re.M)
    return int(m.group(1)) if m else None


def platforms(text):
    return {m.group(1): tuple(float(v) for v in m.group(2, 3, 4))
            for m in re.finditer(r"^platform (\S+) at (\S+) (\S+) (\S+)$", text, re.M)}


def probe_point(browser, query):
    text = browser.eval(f"UTF8ToString(Module.ccall('bt_web_probe','number',['string'],[{json.dumps(query)}]))")
    if not text:
        return None
    x, y = (float(v) for v in text.split())
    return x, y


def load(browser, url, results, what):
    browser.navigate(url)
    first = browser.wait_for("typeof Module === 'object' && Module.btFirstFrameMs", 60)
    results.check(first is not None, what, f"first frame {first:.0f} ms after navigation" if first else
                  "no frame in 60 s; console: " + " | ".join(browser.console[-5:]))
    return first


def tap(browser, x, y):
    browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    browser.pump(0.1)
    browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def drag(browser, start, end, steps=12):
    browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=start[0], y=start[1])
    browser.send("Input.dispatchMouseEvent", type="mousePressed", x=start[0], y=start[1], button="left", clickCount=1)
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i / steps
        y = start[1] + (end[1] - start[1]) * i / steps
        browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="left", buttons=1)
        browser.pump(0.05)
    browser.send("Input.dispatchMouseEvent", type="mouseReleased", x=end[0], y=end[1], button="left", clickCount=1)


def wait_saved(browser, timeout=10):
    """Waits until every write the store made is in the browser's storage."""
    end = time.time() + timeout
    while time.time() < end:
        m = re.search(r"^writes (\d+)$", report(browser), re.M)
        if m and browser.eval("Module.btSavedWrites") >= int(m.group(1)):
            return True
        browser.pump(0.2)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--screenshots", default=os.environ.get("WEB_TEST_SHOTS", ""))
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.dir, "index.html")):
        sys.exit(f"web test: {args.dir} has no index.html: run scripts/web first")
    results = Results()

    collector_port = free_port()
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "content", "config", "GameSettings.json")) as f:
        settings = json.load(f)
    settings["Analytics"].update({"GameAnalyticsGameKey": GAME_KEY, "GameAnalyticsSecretKey": SECRET_KEY,
                                  "GameAnalyticsUrl": f"http://127.0.0.1:{collector_port}"})
    server = page_server(args.dir, json.dumps(settings))
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    page = base + "?settings=/bt-test/settings.json"
    browser = cdp.Browser(args.chromium)
    collector = None
    try:
        browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # The network is off for the first runs: the collector is not there and the page is offline.
        first_ms = load(browser, page, results, "the page loads and draws its first frame")
        if first_ms is None:
            return finish(results)
        browser.send("Network.enable")
        browser.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        browser.pump(2)

        # The canvas: the track (the walls' slate grey) and the three buttons.
        shot = base64.b64decode(browser.send("Page.captureScreenshot", format="png")["data"])
        if args.screenshots:
            open(os.path.join(args.screenshots, "web-first.png"), "wb").write(shot)
        width, height, rows = decode_png(shot)
        ball = probe_point(browser, "button AddBallUpgradeLevel")
        platform_button = probe_point(browser, "button PlatformUpgradeLevel")
        results.check(ball is not None and platform_button is not None, "the Ball and Platform buttons are on screen",
                      f"at {ball} and {platform_button}")
        if ball and platform_button:
            green = share(rows, (ball[0] - 20, ball[1] - 10, ball[0] + 20, ball[1] + 10),
                          lambda r, g, b: g > r + 40 and g > b + 40)
            blue = share(rows, (platform_button[0] - 20, platform_button[1] - 10, platform_button[0] + 20,
                                platform_button[1] + 10), lambda r, g, b: b > r + 60)
            results.check(green > 0.3 and blue > 0.3, "the canvas shows the Ball button green and the Platform button blue",
                          f"{green:.0%} green, {blue:.0%} blue")
        slate = share(rows, (0, height * 0.05, width, height * 0.75),
                      lambda r, g, b: 35 <= r <= 110 and 45 <= g <= 120 and 55 <= b <= 130 and b >= r)
        results.check(slate > 0.02, "the canvas shows the track", f"{slate:.1%} of the play area in the track's grey")

        # A phone's screen: 390x844 CSS pixels at 3 device pixels each; the canvas and the column follow.
        browser.send("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        resized = browser.wait_for("canvas.width === 1170 && canvas.height === 2532", 5)
        browser.pump(0.5)
        phone_ball = probe_point(browser, "button AddBallUpgradeLevel")
        canvas_size = browser.eval("canvas.width + 'x' + canvas.height + ' in ' + innerWidth + 'x' + innerHeight + "
                                   "' CSS pixels at ' + devicePixelRatio")
        results.check(bool(resized) and phone_ball is not None and 0 < phone_ball[0] < 195 and 700 < phone_ball[1] < 844,
                      "the canvas follows a resize and the device pixel ratio",
                      f"canvas {canvas_size}, Ball button at {phone_ball}")
        browser.send("Emulation.clearDeviceMetricsOverride")
        browser.wait_for(f"canvas.width === {width} && canvas.height === {height}", 5)
        browser.pump(0.5)

        # Tap the Ball button: a ball is bought, the money falls.
        before = report(browser)
        if ball:
            tap(browser, *ball)
        after = browser.wait_for("(() => { const t = UTF8ToString(Module.ccall('bt_web_probe','number',['string'],['report'])); "
                                 f"const m = /^money (-?\\d+)$/m.exec(t); return m && +m[1] < {money(before) or 0} ? t : ''; }})()", 10)
        results.check(bool(after), "a tap on the Ball button spends money",
                      f"money {money(before)} -> {money(after or report(browser))}")

        # A level starts with at least 50 coins: the balls earn past that first, so the reload further down
        # cannot pass by the top-up alone.
        end = time.time() + 60
        while time.time() < end and (money(report(browser)) or 0) < 54:
            browser.pump(0.5)

        # Drag a platform with the mouse.
        moved = None
        start_positions = platforms(report(browser))
        for pid, pos in start_positions.items():
            point = probe_point(browser, f"platform {pid}")
            if not point:
                continue
            drag(browser, point, (point[0] + 60, point[1] + 90))
            browser.pump(1.0)
            now = platforms(report(browser)).get(pid)
            if now and max(abs(a - b) for a, b in zip(now, pos)) > 0.05:
                moved = (pid, pos, now)
                break
        results.check(moved is not None, "a platform follows a mouse drag",
                      f"{moved[0]} from {moved[1]} to {moved[2]}" if moved else f"none of {list(start_positions)} moved")

        # Reload once everything reported saved is in the browser's storage: nothing is lost.
        results.check(wait_saved(browser), "the save reaches the browser's storage")
        kept = report(browser)
        browser.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        browser.send("Network.disable")
        load(browser, page, results, "the page loads again after a reload")
        again = report(browser)
        # Balls may still earn a coin or two between the last report and the page going away.
        results.check(money(kept) is not None and money(kept) > 50 and money(kept) <= money(again) <= money(kept) + 10,
                      "the money is restored after the reload", f"{money(kept)} saved, {money(again)} after")
        if moved:
            restored = platforms(again).get(moved[0])
            results.check(restored is not None and max(abs(a - b) for a, b in zip(restored, moved[2])) < 0.01,
                          "the dragged platform is where it was left", f"{moved[2]} -> {restored}")

        # Nothing reached the collector while it was away; now it is up, every event arrives once.
        collector = Collector(collector_port)
        collector.start()
        load(browser, page, results, "the page loads with the collector up")
        end = time.time() + 45
        stable_since, last = time.time(), -1
        while time.time() < end:
            browser.pump(0.5)
            with collector.lock:
                count = len(collector.events)
            if count != last:
                last, stable_since = count, time.time()
            elif count > 0 and time.time() - stable_since > 4:
                break
        # A reload sends only what is new: nothing delivered comes again.
        load(browser, page, results, "the page loads once more after the events were delivered")
        browser.pump(8)
        browser.navigate("about:blank")
        with collector.lock:
            repeats = {k: v for k, v in collector.events.items() if v > 1}
            delivered = sum(collector.alike.values())
            results.check(len(collector.events) > 0 and not repeats,
                          "the events queued with the network off reach the loopback collector, each once",
                          f"{delivered} events in {collector.requests} requests, {len(repeats)} repeated")
            results.check(not collector.faults, "every request is signed with the secret key", "; ".join(collector.faults[:3]))

        # Figures: a full track's frame time and the download.
        browser.navigate(base + "?seconds=600")
        browser.wait_for("typeof Module === 'object' && Module.btFirstFrameMs", 60)
        browser.pump(3)
        report(browser)  # starts the frame-time window afresh
        browser.pump(5)
        m = re.search(r"^frames (\d+)\nframe ms mean (\S+) max (\S+)", report(browser), re.M)

        # Two fingers spreading apart zoom the camera in: the track moves on the canvas.
        pid = next(iter(platforms(report(browser))), None)
        before_pinch = probe_point(browser, f"platform {pid}") if pid else None
        cx, cy = width / 2, height * 0.45
        browser.send("Input.dispatchTouchEvent", type="touchStart",
                     touchPoints=[{"x": cx - 40, "y": cy, "id": 1}, {"x": cx + 40, "y": cy, "id": 2}])
        for i in range(1, 11):
            browser.send("Input.dispatchTouchEvent", type="touchMove",
                         touchPoints=[{"x": cx - 40 - 12 * i, "y": cy, "id": 1}, {"x": cx + 40 + 12 * i, "y": cy, "id": 2}])
            browser.pump(0.05)
        browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        browser.pump(1)
        after_pinch = probe_point(browser, f"platform {pid}") if pid else None
        results.check(before_pinch and after_pinch and max(abs(a - b) for a, b in zip(before_pinch, after_pinch)) > 5,
                      "a two-finger pinch zooms the view", f"a platform from {before_pinch} to {after_pinch} on the canvas")

        if m:
            print(f"figure: frame time (update + draw) mean {m.group(2)} ms, max {m.group(3)} ms "
                  f"over 5 s, software WebGL", flush=True)
        sizes = {f: os.path.getsize(os.path.join(args.dir, f)) for f in os.listdir(args.dir)}
        packed = sum(len(gzip.compress(open(os.path.join(args.dir, f), "rb").read(), 9))
                     for f in sizes if f.endswith((".wasm", ".data", ".js")))
        print(f"figure: {sum(sizes.values()) / 2**20:.1f} MiB on disk, {packed / 2**20:.1f} MiB gzip-compressed "
              f"(.wasm, .data, .js); first frame {first_ms:.0f} ms after navigation", flush=True)
    finally:
        browser.close()
        if collector:
            collector.stop()
        server.shutdown()
    return finish(results)


def finish(results):
    print(f"{results.passed} passed, {results.failed} failed", flush=True)
    return 0 if results.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Runs the browser build (build/web) in headless Chromium with the executable's own options.

    tools/web/play.sh [--headless] [--script FILE] [--state-out FILE] [--seed N] [--size WxH]
                      [--screenshot FILE] [--frames N] [--data-dir DIR] [--settings FILE] [...]

The options mean what they mean natively. Files named on the command line (and the files a script's
`state` and `screenshot` lines write) are handed into the page's file system at the same absolute
paths, so messages name them as natively, and back out. --data-dir DIR keeps
the browser profile in DIR/profile, so the page's own storage persists from run to run, and copies
the game's files (PlayerPrefs.txt, settings.ini, analytics.jsonl, damaged copies) in from DIR at the
start and out to DIR at the end. Without --headless the page renders as a machine with no display
does (fixed 1/60 s frames, pixels offscreen). The page's console goes to standard output (log) and
standard error (the game's log, warnings, errors); the browser's own errors, WebGL's errors and
uncaught exceptions go to standard error as lines starting "console error:", "browser error:" and
"page exception:". The exit status is the game's.

Chromium comes from PATH (Debian's chromium) or $BF_CHROMIUM; the DevTools protocol is spoken with
python3-websockets. BF_WEB_OUT names another build folder. Options of the driver itself: --touch
emulates a phone's touch screen; --touch-actions FILE also plays the page in its window (real time,
as a player would) and touches it as FILE says (parse_touch_actions); --timings prints when the
runtime and the main menu were ready, in milliseconds from the navigation."""

import asyncio
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import websockets

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB = os.environ.get("BF_WEB_OUT", os.path.join(ROOT, "build", "web"))
GAME_FILES = ("PlayerPrefs.txt", "settings.ini", "analytics.jsonl")
PAGE_DATA = "/data"

# Options that name a file the game reads, one it writes, and those that take a value.
READS = {"--script", "--settings", "--ads-config"}
WRITES = {"--state-out", "--screenshot", "--audio-capture"}
VALUED = READS | WRITES | {"--frames", "--frame-time", "--seed", "--size", "--assets", "--system-memory", "--data-dir"}


def fail(message, status=2):
    print(f"play.sh: {message}", file=sys.stderr)
    sys.exit(status)


def b64(data):
    return base64.b64encode(data).decode("ascii")


class Run:
    """The page's command line and the files that travel in and out of it."""

    def __init__(self, argv):
        self.args = []  # the page's command line
        self.files_in = {}  # page path -> bytes
        self.files_out = {}  # page path -> host path
        self.data_dir = None
        self.headless = "--headless" in argv
        self.touch = False
        self.timings = False
        self.touch_actions = None  # a touch-driven run plays in a window (real time, events pumped)
        i = 0
        while i < len(argv):
            a = argv[i]
            name, eq, inline = a.partition("=")
            if a in ("--touch", "--timings"):
                setattr(self, a[2:], True)
                i += 1
                continue
            if name == "--touch-actions":
                value = inline if eq else (argv[i + 1] if i + 1 < len(argv) else fail("--touch-actions needs a file"))
                i += 1 if eq else 2
                try:
                    self.touch_actions = parse_touch_actions(open(value).read(), value)
                except OSError as e:
                    fail(f"--touch-actions: cannot read {value}: {e.strerror}")
                self.touch = True
                continue
            if name in VALUED:
                if eq:
                    value = inline
                else:
                    if i + 1 >= len(argv):
                        fail(f"{name} needs a value")
                    value = argv[i + 1]
                    i += 1
                i += 1
                if name == "--data-dir":
                    self.data_dir = os.path.abspath(value)
                    self.args += [name, PAGE_DATA]
                elif name == "--script":
                    self.args += [name, self.script_in(value)]
                elif name == "--assets":
                    # Another asset folder than the page's own: handed in whole, at the same path.
                    root = os.path.abspath(value)
                    for folder, _, names in os.walk(root):
                        for n in names:
                            path = os.path.join(folder, n)
                            if os.path.isfile(path):
                                self.files_in[path] = open(path, "rb").read()
                    self.args += [name, root]
                elif name in READS:
                    page = os.path.abspath(value)
                    try:
                        self.files_in[page] = open(value, "rb").read()
                    except OSError as e:
                        fail(f"{name}: cannot read {value}: {e.strerror}")
                    # A settings file the game rewrites comes back out too.
                    if name == "--settings":
                        self.files_out[page] = os.path.abspath(value)
                    self.args += [name, page]
                elif name in WRITES:
                    page = os.path.abspath(value)
                    self.files_out[page] = os.path.abspath(value)
                    self.args += [name, page]
                else:
                    self.args += [name, value]
                continue
            self.args.append(a)
            i += 1
        if self.data_dir:
            for f in GAME_FILES:
                path = os.path.join(self.data_dir, f)
                if os.path.isfile(path):
                    self.files_in[f"{PAGE_DATA}/{f}"] = open(path, "rb").read()

    def script_in(self, path):
        """The script, with the files its `state` and `screenshot` lines write moved into the page."""
        try:
            lines = open(path, encoding="utf-8", errors="surrogateescape").read().split("\n")
        except OSError as e:
            fail(f"--script: cannot read {path}: {e.strerror}")
        out = []
        for n, line in enumerate(lines):
            words = line.split("#", 1)[0].split()
            if len(words) == 2 and words[0] in ("state", "screenshot"):
                # The page's working folder is its root: relative names are made absolute.
                page = os.path.abspath(words[1])
                self.files_out[page] = page
                line = line.replace(words[1], page, 1)
            out.append(line)
        page = os.path.abspath(path)
        self.files_in[page] = "\n".join(out).encode("utf-8", errors="surrogateescape")
        return page

    def write_out(self, files, unwritten=()):
        """Writes the page's files (base64 by page path) to where they belong on this side. A file the
        run did not write is left alone where this side has it already with the same bytes."""
        for page_path, data in files.items():
            if page_path in self.files_out:
                host = self.files_out[page_path]
            elif self.data_dir and page_path.startswith(PAGE_DATA + "/"):
                host = os.path.join(self.data_dir, page_path[len(PAGE_DATA) + 1:])
            else:
                continue
            content = base64.b64decode(data)
            if page_path in unwritten and os.path.isfile(host) and open(host, "rb").read() == content:
                continue
            os.makedirs(os.path.dirname(host) or ".", exist_ok=True)
            # Replaced whole, as the game replaces its files: a reader never sees half of one.
            with open(host + ".play-tmp", "wb") as f:
                f.write(content)
            os.replace(host + ".play-tmp", host)

    def page_setup(self):
        return {
            "args": self.args,
            # Rendered runs without a display are offscreen and fixed-step, as natively; a run driven
            # by touch plays in the page's window, which alone takes input events.
            "env": {} if self.headless or self.touch_actions is not None else {"SDL_VIDEODRIVER": "offscreen"},
            "files": {path: b64(data) for path, data in self.files_in.items()},
            "collect": list(self.files_out),
            "collectDirs": [PAGE_DATA] if self.data_dir else [],
        }


# The page's address. Its storage belongs to its origin, which must be the same from run to run
# (a server on a free port would give every run a new, empty storage), so no server answers: the
# driver hands the browser the build's files itself.
ORIGIN = "http://brindlefrost.localhost"
TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream"}


def chromium_command(profile):
    exe = os.environ.get("BF_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        fail("no chromium on PATH (apt-get install chromium, or set BF_CHROMIUM)", 1)
    cmd = [exe, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-default-browser-check",
           "--autoplay-policy=no-user-gesture-required", "--remote-debugging-port=0",
           f"--user-data-dir={profile}", "about:blank"]
    # Chromium refuses to start as root with its sandbox; nobody else needs this.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        cmd.insert(1, "--no-sandbox")
    return cmd


def parse_touch_actions(text, name):
    """The driver's own touch script, one action a line (`#` starts a comment):
      await FILE                 until the page has FILE (a `state FILE` line of the game's script wrote it)
      tap-button FILE SUFFIX     a tap at the centre of the button whose path ends with SUFFIX in that state
      drag-stick FILE DX DY S    a finger on the on-screen stick of that state, moved by (DX, DY) stick
                                 radii (right and down positive), held S seconds, then lifted
      sleep S                    waits S seconds"""
    actions = []
    for n, line in enumerate(text.splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        shapes = {"await": 1, "tap-button": 2, "drag-stick": 4, "sleep": 1}
        if words[0] not in shapes or len(words) - 1 != shapes[words[0]]:
            fail(f"{name}:{n}: not a touch action: '{line.strip()}'")
        if words[0] in ("await", "tap-button", "drag-stick"):
            words[1] = os.path.abspath(words[1])
        actions.append((n, words))
    return actions


async def touch(page, kind, x=None, y=None):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}]
    await page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)


async def page_json(page, path):
    text = await page.evaluate(f"Module.FS.analyzePath({json.dumps(path)}).exists ? "
                               f"Module.FS.readFile({json.dumps(path)}, {{encoding: 'utf8'}}) : null")
    return json.loads(text) if text else None


async def play_touch_actions(page, actions):
    for n, words in actions:
        kind = words[0]
        if kind == "sleep":
            await asyncio.sleep(float(words[1]))
        elif kind == "await":
            for _ in range(1200):
                if await page_json(page, words[1]) is not None:
                    break
                await asyncio.sleep(0.1)
            else:
                return f"touch action {n}: {words[1]} was not written within 120 s"
        else:
            state = await page_json(page, words[1])
            if state is None:
                return f"touch action {n}: no state file {words[1]} in the page"
            if kind == "tap-button":
                found = [b for b in state.get("buttons", []) if b["path"].endswith(words[2])]
                if len(found) != 1:
                    return f"touch action {n}: {len(found)} buttons end with '{words[2]}'"
                x, y, w, h = found[0]["rect"]
                await touch(page, "touchStart", x + w / 2, y + h / 2)
                await asyncio.sleep(0.1)
                await touch(page, "touchEnd")
            else:
                stick = state.get("joystick")
                if not stick:
                    return f"touch action {n}: no on-screen stick in {words[1]}"
                x, y, w, h = stick["rect"]
                cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
                dx, dy, hold = float(words[2]), float(words[3]), float(words[4])
                await touch(page, "touchStart", cx, cy)
                for step in range(1, 11):
                    await asyncio.sleep(0.02)
                    await touch(page, "touchMove", cx + dx * r * step / 10, cy + dy * r * step / 10)
                await asyncio.sleep(hold)
                await touch(page, "touchEnd")
        await asyncio.sleep(0)
    return None


def die_with_parent():
    """In the browser's process before it starts: it is killed when the driver dies, even by SIGKILL."""
    try:
        import ctypes
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def devtools_port(profile, proc, deadline):
    marker = os.path.join(profile, "DevToolsActivePort")
    while time.time() < deadline:
        if proc.poll() is not None:
            fail(f"chromium exited at start with status {proc.returncode}", 1)
        try:
            return int(open(marker).read().split("\n")[0])
        except (OSError, ValueError):
            time.sleep(0.05)
    fail("chromium did not open its DevTools port", 1)


class Page:
    def __init__(self, ws, folder):
        self.ws = ws
        self.folder = folder
        self.tasks = set()
        self.next_id = 0
        self.pending = {}
        self.console_errors = 0

    async def call(self, method, **params):
        self.next_id += 1
        fut = asyncio.get_running_loop().create_future()
        self.pending[self.next_id] = fut
        await self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        reply = await fut
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    async def pump(self):
        async for text in self.ws:
            msg = json.loads(text)
            if "id" in msg:
                fut = self.pending.pop(msg["id"], None)
                if fut and not fut.done():
                    fut.set_result(msg)
                continue
            self.on_event(msg.get("method"), msg.get("params", {}))

    async def answer(self, params):
        path = params["request"]["url"][len(ORIGIN):].split("?")[0].split("#")[0].lstrip("/")
        file = os.path.normpath(os.path.join(self.folder, path or "index.html"))
        if not file.startswith(self.folder + os.sep) or not os.path.isfile(file):
            await self.call("Fetch.fulfillRequest", requestId=params["requestId"], responseCode=404, body="")
            return
        kind = TYPES.get(os.path.splitext(file)[1], "application/octet-stream")
        with open(file, "rb") as f:
            body = b64(f.read())
        await self.call("Fetch.fulfillRequest", requestId=params["requestId"], responseCode=200,
                        responseHeaders=[{"name": "Content-Type", "value": kind},
                                         {"name": "Cache-Control", "value": "no-store"}],
                        body=body)

    def on_event(self, method, params):
        if method == "Fetch.requestPaused":
            task = asyncio.get_running_loop().create_task(self.answer(params))
            self.tasks.add(task)
            task.add_done_callback(self.tasks.discard)
        elif method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            kind = params.get("type")
            if kind == "error":
                self.console_errors += 1
                print(f"console error: {text}", file=sys.stderr, flush=True)
            elif kind in ("warning", "info", "debug"):
                print(text, file=sys.stderr, flush=True)
            else:
                print(text, flush=True)
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            desc = d.get("exception", {}).get("description") or d.get("text", "")
            self.console_errors += 1
            print(f"page exception: {desc}", file=sys.stderr, flush=True)
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            text = e.get("text", "")
            # WebGL reports a GL error as a warning of the browser's own.
            if e.get("level") == "error" or "WebGL" in text or "GL_INVALID" in text:
                self.console_errors += 1
                print(f"browser error: {text}", file=sys.stderr, flush=True)


async def drive(run, port):
    with urllib_request(f"http://127.0.0.1:{port}/json/list") as r:
        targets = json.load(r)
    page_target = next(t for t in targets if t.get("type") == "page")
    async with websockets.connect(page_target["webSocketDebuggerUrl"], max_size=None, ping_interval=None) as ws:
        page = Page(ws, os.path.realpath(WEB))
        pump = asyncio.create_task(page.pump())
        await page.call("Fetch.enable", patterns=[{"urlPattern": ORIGIN + "/*"}])
        await page.call("Runtime.enable")
        await page.call("Log.enable")
        await page.call("Page.enable")
        width, height = 1400, 800
        if "--size" in run.args:
            w, _, h = run.args[run.args.index("--size") + 1].partition("x")
            if w.isdigit() and h.isdigit():
                width, height = int(w), int(h)
        await page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=1, mobile=run.touch)
        if run.touch:
            await page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        setup = json.dumps(run.page_setup())
        await page.call("Page.addScriptToEvaluateOnNewDocument", source=f"window.bfRun = {setup};")
        await page.call("Page.navigate", url=ORIGIN + "/brindlefrost.html")
        toucher = asyncio.create_task(play_touch_actions(page, run.touch_actions)) if run.touch_actions is not None else None
        mirrored = 0
        while True:
            await asyncio.sleep(0.1)
            done = await page.evaluate("window.bfExit ? JSON.stringify(window.bfExit) : null")
            if done:
                result = json.loads(done)
                break
            if toucher and toucher.done() and toucher.result():
                print(f"play.sh: {toucher.result()}", file=sys.stderr)
                toucher = None
            if pump.done():
                fail("the connection to chromium closed", 1)
            # What the game saved reaches DIR as soon as it is in the page's storage, as a save
            # reaches the disk natively: a run killed midway leaves DIR as the page's storage has it.
            if run.data_dir:
                syncs = await page.evaluate("Module.bfStorage ? Module.bfStorage.syncs() : 0")
                if syncs and syncs != mirrored:
                    mirrored = syncs
                    data = json.loads(await page.evaluate("JSON.stringify(Module.bfDataFiles())") or "{}")
                    run.write_out(data.get("files", {}), data.get("unwritten", []))
        pump.cancel()
        return result, page.console_errors


def urllib_request(url):
    import urllib.request
    return urllib.request.urlopen(url, timeout=10)


def close_browser(port, proc):
    async def close():
        with urllib_request(f"http://127.0.0.1:{port}/json/version") as r:
            ws_url = json.load(r)["webSocketDebuggerUrl"]
        async with websockets.connect(ws_url, max_size=None) as ws:
            await ws.send(json.dumps({"id": 1, "method": "Browser.close"}))
            try:
                await asyncio.wait_for(ws.recv(), 5)
            except (asyncio.TimeoutError, websockets.exceptions.ConnectionClosed):
                pass
    try:
        asyncio.run(close())
        proc.wait(timeout=15)  # lets the profile's storage reach the disk
    except Exception:  # noqa: BLE001 - whatever went wrong, the browser must not outlive us
        proc.kill()
        proc.wait()


def main(argv):
    if not os.path.isfile(os.path.join(WEB, "brindlefrost.html")):
        fail(f"no browser build in {WEB} (run tools/web/build.sh)", 1)
    run = Run(argv)
    if run.data_dir:
        os.makedirs(run.data_dir, exist_ok=True)
        profile = os.path.join(run.data_dir, "profile")
        scratch = None
    else:
        scratch = tempfile.mkdtemp(prefix="brindlefrost-web-")
        profile = os.path.join(scratch, "profile")
    os.makedirs(profile, exist_ok=True)
    marker = os.path.join(profile, "DevToolsActivePort")
    if os.path.exists(marker):
        os.remove(marker)
    proc = subprocess.Popen(chromium_command(profile), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=die_with_parent)
    signal.signal(signal.SIGTERM, lambda *_: (proc.kill(), sys.exit(124)))
    try:
        port = devtools_port(profile, proc, time.time() + 30)
        result, _ = asyncio.run(drive(run, port))
    finally:
        if proc.poll() is None:
            close_browser(port if "port" in locals() else 0, proc)
        if scratch:
            shutil.rmtree(scratch, ignore_errors=True)
    run.write_out(result.get("files", {}), result.get("unwritten", []))
    if run.timings:
        times = result.get("times", {})
        print("play.sh: from navigation: runtime ready {} ms, main menu ready {} ms, exit {} ms".format(
            *(round(times[k]) if k in times else "-" for k in ("runtimeReady", "mainMenu", "exit"))),
            file=sys.stderr)
    return int(result.get("status", 1))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

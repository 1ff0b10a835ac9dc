#!/usr/bin/env python3
"""Screenshots of every popup of the sample consent descriptions, for looking at them.

    tools/consent-art/shoot_popups.py [--screen WxH] OUT_DIR [DESCRIPTION.txt ...]

Serves each description from a loopback consent server with the popup of interest first,
runs the game until it shows, and saves OUT_DIR/<description>-<popup>.png. With --screen the
game runs in a window on a virtual display of that size (xvfb-run), so the popups fit that
screen's shape, and the shot is stretched to the screen as the device shows it (convert)."""
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BIN = os.path.join(ROOT, "build", "bin", "frosty-chef")


def objects(text):
    """name:{body} pairs at the top level of text (as the game reads them)."""
    out, i, depth, start = [], 0, 0, None
    for i, c in enumerate(text):
        if c == "{":
            if depth == 0:
                start = i
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0 and start is not None:
                name = re.search(r"([^\s,]*):\s*$", text[:start]).group(1)
                out.append((name, text[start + 1:i]))
    return out


def reorder(desc, first):
    top, _, _ = desc.partition("popup_group")
    group = objects(desc[len(top):])[0][1]
    popups = objects(group)
    popups.sort(key=lambda p: p[0] != first)
    body = " ".join("%s:{%s}" % p for p in popups)
    return top + " popup_group:{ " + body + " }", [p[0] for p in popups]


class Handler(http.server.BaseHTTPRequestHandler):
    text = b""

    def do_GET(self):
        self.send_response(200)
        self.end_headers()
        self.wfile.write(Handler.text)

    def log_message(self, *args):
        pass


def main():
    args = sys.argv[1:]
    screen = None
    if args and args[0] == "--screen":
        screen = args[1]
        args = args[2:]
    out = args[0]
    files = args[1:] or [os.path.join(ROOT, "tests", "privacy", "descriptions", f)
                             for f in sorted(os.listdir(os.path.join(ROOT, "tests", "privacy",
                                                                     "descriptions")))]
    os.makedirs(out, exist_ok=True)
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % server.server_port
    for path in files:
        desc = open(path).read()
        _, names = reorder(desc, "")
        for name in names:
            if name == "popup_route":
                continue  # script only
            Handler.text = reorder(desc, name)[0].encode()
            shot = os.path.join(out, "%s-%s.png" % (os.path.basename(path)[:-4], name))
            with tempfile.TemporaryDirectory() as data:
                run = [BIN, "--frames", "40", "--data-dir", data, "--consent-server", base,
                       "--log", os.path.join(data, "log"), "--screenshot", shot]
                if screen:
                    run = ["xvfb-run", "-a", "-s", "-screen 0 %sx24" % screen] + run
                else:
                    run.insert(1, "--headless")
                subprocess.run(run, check=True, timeout=60, stderr=subprocess.DEVNULL)
                if screen:
                    subprocess.run(["convert", shot, "-resize", screen + "!", shot], check=True)
            print(shot)
    server.shutdown()


if __name__ == "__main__":
    main()

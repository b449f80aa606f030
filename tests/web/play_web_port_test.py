#!/usr/bin/env python3
"""./play --web on a port that is taken says so and exits 2, before any
build and without a "served" line, wherever --web stands among the options; the page server on a free port serves the
folder and says where. Everything stays on 127.0.0.1 and ends by itself."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

root = sys.argv[1]
failures = []
passes = []


def check(ok, what):
    print(("ok: " if ok else "FAILED: ") + what)
    (passes if ok else failures).append(what)


busy = socket.socket()
busy.bind(("127.0.0.1", 0))
busy.listen()
port = busy.getsockname()[1]

# --web before or after the port: both are the browser build, never the desktop game.
for options in (["--web", "--port", str(port)], ["--port", str(port), "--web"]):
    shown = "./play " + " ".join(options)
    run = subprocess.run([os.path.join(root, "play")] + options, capture_output=True, text=True, timeout=120)
    check(run.returncode == 2, f"{shown} on a busy port exits 2 (got {run.returncode})")
    check("is taken" in run.stderr, f"{shown}: it says the port is taken: " + run.stderr.strip())
    check("served" not in run.stdout and "Traceback" not in run.stderr, f"{shown}: no 'served' line and no traceback")

with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, "index.html"), "w") as page:
        page.write("<p>sortie</p>")
    serve = [os.path.join(root, "scripts", "serve-web"), folder, str(port)]
    run = subprocess.run(serve, capture_output=True, text=True, timeout=30)
    check(run.returncode == 2 and "is taken" in run.stderr, "the server itself refuses a busy port")
    busy.close()

    server = subprocess.Popen(serve, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = server.stdout.readline()
        check(f"http://127.0.0.1:{port}/" in line, "a free port is served and named: " + line.strip())
        body = ""
        for _ in range(50):
            try:
                body = urllib.request.urlopen(f"http://127.0.0.1:{port}/index.html", timeout=2).read().decode()
                break
            except OSError:
                time.sleep(0.1)
        check("sortie" in body, "the page is served")
    finally:
        server.terminate()
        server.wait(timeout=10)

print(f"{len(passes)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)

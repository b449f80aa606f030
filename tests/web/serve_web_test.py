#!/usr/bin/env python3
"""scripts/serve-web hands out the page folder and nothing else: not the
build tree's CMakeCache.txt or compile_commands.json around it, not a file
reached by '..' (plain or percent-encoded), a link that leads out, or a
directory listing. Given the build tree, it serves the tree's page folder;
a tree with no page folder is refused. A fixture tree stands in for the
browser build, so no emscripten is needed."""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time

root = sys.argv[1]
serve_web = os.path.join(root, "scripts", "serve-web")
failures = []
passes = []


def check(ok, what):
    print(("ok: " if ok else "FAILED: ") + what)
    (passes if ok else failures).append(what)


def free_port():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def get(port, target):
    """Status and body of a GET sent with the target exactly as written."""
    for _ in range(50):
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
            connection.putrequest("GET", target, skip_host=False, skip_accept_encoding=True)
            connection.endheaders()
            response = connection.getresponse()
            return response.status, response.read().decode(errors="replace")
        except ConnectionRefusedError:
            time.sleep(0.1)
    return None, ""


# Requests that must not reach anything outside the page, with what each
# would hand out if it did.
kOutside = [
    "/CMakeCache.txt",
    "/compile_commands.json",
    "/../CMakeCache.txt",
    "/page/../CMakeCache.txt",
    "/%2e%2e/CMakeCache.txt",
    "/%2E%2E%2FCMakeCache.txt",
    "/..%2fcompile_commands.json",
    "/..%5cCMakeCache.txt",
    "/%2e%2e/%2e%2e/secret.txt",
    "//etc/passwd",
    "/leak",       # a link inside the page to the build tree's cache
    "/fonts/",     # a folder without a page: no listing
]
kSecrets = ["BUILD MACHINE PATH", "SECRET", "root:"]

with tempfile.TemporaryDirectory() as scratch:
    tree = os.path.join(scratch, "build")
    write(os.path.join(scratch, "secret.txt"), "SECRET")
    write(os.path.join(tree, "CMakeCache.txt"), "CMAKE_HOME_DIRECTORY:INTERNAL=/BUILD MACHINE PATH\n")
    write(os.path.join(tree, "compile_commands.json"), '[{"directory": "/BUILD MACHINE PATH"}]\n')
    write(os.path.join(tree, "index.html"), "<p>a stale copy from an older build</p>")
    page = os.path.join(tree, "page")
    write(os.path.join(page, "index.html"), "<p>the page</p>")
    write(os.path.join(page, "sortie.js"), "// the program")
    write(os.path.join(page, "fonts", "a.ttf"), "font")
    os.symlink(os.path.join(tree, "CMakeCache.txt"), os.path.join(page, "leak"))

    for given, label in [(tree, "the build tree"), (page, "the page folder")]:
        port = free_port()
        server = subprocess.Popen([serve_web, given, str(port)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  text=True)
        try:
            server.stdout.readline()
            status, body = get(port, "/")
            check(status == 200 and "the page" in body, f"{label}: / is the page ({status})")
            status, body = get(port, "/sortie.js")
            check(status == 200 and "the program" in body, f"{label}: the page's files are served ({status})")
            for target in kOutside:
                status, body = get(port, target)
                leaked = [s for s in kSecrets if s in body]
                check(status in (400, 403, 404) and not leaked, f"{label}: {target} refused ({status}, leaked {leaked})")
        finally:
            server.terminate()
            server.wait(timeout=10)
            server.stdout.close()
            server.stderr.close()

    # A tree built before the page had its own folder has nothing to serve.
    old = os.path.join(scratch, "old-build")
    write(os.path.join(old, "CMakeCache.txt"), "old")
    write(os.path.join(old, "index.html"), "<p>old page</p>")
    try:
        run = subprocess.run([serve_web, old, str(free_port())], capture_output=True, text=True, timeout=30)
        check(run.returncode == 2 and "page" in run.stderr and "served" not in run.stdout,
              f"a build tree without a page folder is refused: {run.stderr.strip()}")
    except subprocess.TimeoutExpired:
        check(False, "a build tree without a page folder is refused (it was served)")

print(f"{len(passes)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)

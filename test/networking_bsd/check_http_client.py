"""Runs the client socket tests under Wine against the HTTP server of
http_test_server.py on the Linux side (Wine's sockets are the host's), then checks what
the server received."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import time


USER_AGENT = "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (zv8, like Gecko) zv8/1.0"


# Uploads: the declared length is what arrived, the bytes are the test's pattern, and the
# content type is sent only once a response has given one.
PUTS = {"/put-big": 70000, "/put-empty": 0, "/put-path": 40000, "/put-nothing": 0, "/put-typed": 3}


def check_put(request, headers, port, failures):
    path = request["path"]
    size = PUTS[path]
    pattern = b"abc" if path == "/put-typed" else bytes((i * 7) % 256 for i in range(size))
    if request["method"] != "PUT" or headers.get("host") != f"127.0.0.1:{port}":
        failures.append(f"{path}: {request['method']} host {headers.get('host')!r}")
    if headers.get("content-length") != str(size) or request["body_length"] != size:
        failures.append(f"{path}: content-length {headers.get('content-length')!r}, {request['body_length']} bytes")
    if request["body_sha256"] != hashlib.sha256(pattern).hexdigest():
        failures.append(f"{path}: the bytes differ")
    if headers.get("user-agent") != USER_AGENT:
        failures.append(f"{path}: user-agent {headers.get('user-agent')!r}")
    if headers.get("content-type") != ("text/x" if path == "/put-typed" else None):
        failures.append(f"{path}: content-type {headers.get('content-type')!r}")


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="http_client_") as folder:
        server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "http_test_server.py"), folder],
                                  stdin=subprocess.DEVNULL)
        try:
            for _ in range(300):
                if os.path.exists(os.path.join(folder, "port")) or server.poll() is not None:
                    break
                time.sleep(0.1)
            port = open(os.path.join(folder, "port")).read().strip()
            run = subprocess.run(["wine", program, "--gtest_filter=HttpClientSocketOnLoopback.*:HttpGetSocketOnLoopback.*:HttpPutSocketOnLoopback.*"],
                                 env=dict(os.environ, VESTREL_HTTP_TEST_PORT=port), stdin=subprocess.DEVNULL,
                                 capture_output=True, text=True, timeout=240)
            sys.stdout.write(run.stdout[-20000:])
            if run.returncode != 0 or "[  PASSED  ]" not in run.stdout or "SKIPPED" in run.stdout:
                failures.append(f"the Wine tests failed ({run.returncode})")
            requests = [json.loads(line) for line in open(os.path.join(folder, "requests.jsonl"))]
        finally:
            server.kill()
            server.wait()
    paths = sorted(request["path"] for request in requests)
    expected = sorted(["/hello", "/nolength", "/gzip-upper", "/deflate", "/gzip-br", "/bad-gzip", "/redirect", "/cookies",
                       "/request-line", "/early", "/get-minimal-absent", "/get-minimal-true", "/get-default", "/get-preset",
                       "/moved", "/cookies", "/cookies", "/put-big", "/put-empty", "/put-path", "/put-nothing", "/put-typed"])
    if paths != expected:
        failures.append(f"the server received {paths}")
    for request in requests:
        headers = dict(request["headers"])
        if request["path"].startswith("/put-"):
            check_put(request, headers, port, failures)
            continue
        if request["method"] != "GET" or request["version"] != "HTTP/1.1":
            failures.append(f"request line {request['method']} {request['version']}")
        if headers.get("host") != f"127.0.0.1:{port}":
            failures.append(f"host {headers.get('host')!r}")
        if "user_agent" in headers:
            failures.append(f"{request['path']}: a user_agent line")
        defaults = {"/get-default": "gzip,deflate", "/get-preset": "identity"}
        if request["path"] in defaults:
            if headers.get("accept-encoding") != defaults[request["path"]]:
                failures.append(f"{request['path']}: accept-encoding {headers.get('accept-encoding')!r}")
            if headers.get("user-agent") != USER_AGENT:
                failures.append(f"{request['path']}: user-agent {headers.get('user-agent')!r}")
            continue
        # Without "minimal_headers" false no default header is added.
        for name in ("user-agent", "accept-encoding"):
            if name in headers:
                failures.append(f"{request['path']}: unexpected {name}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

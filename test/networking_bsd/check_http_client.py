"""Runs the client socket tests under Wine against the HTTP server of
http_test_server.py on the Linux side (Wine's sockets are the host's), then checks what
the server received."""
import json
import os
import subprocess
import sys
import tempfile
import time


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
            run = subprocess.run(["wine", program, "--gtest_filter=HttpClientSocketOnLoopback.*"],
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
                       "/request-line", "/early"])
    if paths != expected:
        failures.append(f"the server received {paths}")
    for request in requests:
        headers = dict(request["headers"])
        if request["method"] != "GET" or request["version"] != "HTTP/1.1":
            failures.append(f"request line {request['method']} {request['version']}")
        if headers.get("host") != f"127.0.0.1:{port}":
            failures.append(f"host {headers.get('host')!r}")
        # The client socket itself adds no default headers.
        for name in ("user-agent", "user_agent", "accept-encoding"):
            if name in headers:
                failures.append(f"{request['path']}: unexpected {name}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""Runs networking_bsd_bench's HTTP benchmarks under Wine against http_test_server.py on the
Linux side: run_http_bench.py <networking_bsd_bench.exe> [benchmark arguments]."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "test", "networking_bsd"))
import http_test_server  # noqa: E402


def main():
    program = sys.argv[1]
    with http_test_server.running_for_bench() as port:
        arguments = sys.argv[2:] or ["--benchmark_filter=winsock_|get_socket_|request_loop_|session_"]
        return subprocess.run(["wine", program] + arguments, env=dict(os.environ, VESTREL_HTTP_TEST_PORT=port),
                              stdin=subprocess.DEVNULL).returncode


if __name__ == "__main__":
    sys.exit(main())

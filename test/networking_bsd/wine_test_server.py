"""A test of the Windows lane started under Wine as a server for checks from the host."""

import os
import subprocess
import time


def wait_for(path, process):
    for _ in range(1200):
        if os.path.exists(path) or process.poll() is not None:
            return os.path.exists(path)
        time.sleep(0.1)
    return False


def log_path(folder):
    return os.path.join(folder, "server.log")


def start(program, gtest_filter, variable, folder):
    """Runs the one test with the folder in the variable; answers the process and the port it
    wrote there, or the process and None when it wrote none (the process is then killed). Its
    output goes to "server.log" in the folder, as a run's goes to a file: a server whose output is
    thrown away writes nothing, and that changed the timing that brought out Wine's abort."""
    environment = dict(os.environ, **{variable: folder})
    with open(log_path(folder), "wb") as log:
        process = subprocess.Popen(["wine", program, f"--gtest_filter={gtest_filter}"], env=environment,
                                   stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    if not wait_for(os.path.join(folder, "port"), process):
        process.kill()
        return process, None
    return process, open(os.path.join(folder, "port")).read().strip()


def finish(process, timeout=60):
    """The test's exit code once the check said it is done, or None when it did not end in time
    (a server Wine left hanging); it is then killed."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


def log_tail(folder, size=1500):
    """The end of the server's output, for a failure's text."""
    try:
        with open(log_path(folder), "rb") as log:
            log.seek(0, os.SEEK_END)
            log.seek(max(0, log.tell() - size))
            return log.read().decode(errors="replace")
    except OSError:
        return ""

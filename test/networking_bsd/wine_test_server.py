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


def start(program, gtest_filter, variable, folder):
    """Runs the one test with the folder in the variable; answers the process and the port it
    wrote there, or the process and None when it wrote none (the process is then killed)."""
    environment = dict(os.environ, **{variable: folder})
    process = subprocess.Popen(["wine", program, f"--gtest_filter={gtest_filter}"], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    if not wait_for(os.path.join(folder, "port"), process):
        process.kill()
        return process, None
    return process, open(os.path.join(folder, "port")).read().strip()

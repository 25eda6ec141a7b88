#!/usr/bin/env python3
"""A Windows-lane configure stops with the set-up's message when the cross-built libraries'
folder is unset, empty or lacks its libraries, and goes on with the real folder.

   dependencies_guard_check.py CHECKOUT DEPS_DIR
"""
import os
import pathlib
import subprocess
import sys
import tempfile

MESSAGE = 'run scripts/setup'


def configure(checkout, folder, environment, arguments):
    source = pathlib.Path(folder) / 'source'
    source.mkdir(exist_ok=True)
    (source / 'CMakeLists.txt').write_text(f"""cmake_minimum_required(VERSION 3.25)
project(dependencies_guard NONE)
set(VESTREL_WINDOWS ON)
include({checkout.as_posix()}/cmake/dependencies.cmake)
""")
    build = pathlib.Path(folder) / 'build'
    subprocess.run(['rm', '-rf', str(build)], check=True)
    return subprocess.run(['cmake', '-S', str(source), '-B', str(build), *arguments], env=environment,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def main():
    checkout = pathlib.Path(sys.argv[1]).resolve()
    deps = sys.argv[2]
    plain = {key: value for key, value in os.environ.items() if key != 'VESTREL_DEPS_DIR'}
    with tempfile.TemporaryDirectory(prefix='vestrel_dependencies_guard_') as folder:
        (pathlib.Path(folder) / 'no_libraries').mkdir()
        # (case, environment's value or None for unset, arguments, configures)
        cases = [
            ('unset', None, [], False),
            ('empty', '', [], False),
            ('empty as the preset passes it', None, ['-DVESTREL_DEPS_DIR='], False),
            ('a folder without libraries', str(pathlib.Path(folder) / 'no_libraries'), [], False),
            ('the cross-built folder', deps, [], True),
        ]
        failures = []
        for name, value, arguments, configures in cases:
            environment = dict(plain)
            if value is not None:
                environment['VESTREL_DEPS_DIR'] = value
            result = configure(checkout, folder, environment, arguments)
            if configures and result.returncode != 0:
                failures.append(f'{name}: the configure failed:\n{result.stdout}')
            if not configures and (result.returncode == 0 or MESSAGE not in result.stdout):
                failures.append(f'{name}: the configure did not stop with "{MESSAGE}":\n{result.stdout}')
        if failures:
            raise SystemExit('\n'.join(failures))
    print(f'{len(cases)} cases: the configure stops without the libraries and goes on with them')


main()

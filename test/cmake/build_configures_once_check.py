#!/usr/bin/env python3
"""scripts/build configures a lane only when its build folder lacks it or the preset changed:
a small project with the checkout's build scripts is built again and again, and its CMake
file counts each configure (CMake's own re-run after a changed CMake file counts too).

   build_configures_once_check.py CHECKOUT
"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

SCRIPTS = ['build', 'common.sh', 'preset-configured', 'deps.sh']


def presets(value):
    return json.dumps({
        'version': 6,
        'cmakeMinimumRequired': {'major': 3, 'minor': 25, 'patch': 0},
        'configurePresets': [{'name': 'native', 'generator': 'Ninja', 'binaryDir': '${sourceDir}/build/native',
                              'cacheVariables': {'CHECK_VALUE': value, 'CHECK_HOME': '$env{HOME}'}}],
        'buildPresets': [{'name': 'native', 'configurePreset': 'native'}],
    })


def main():
    checkout = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory(prefix='vestrel_build_check_') as folder:
        root = pathlib.Path(folder)
        (root / 'scripts').mkdir()
        (root / 'cmake').mkdir()
        for name in SCRIPTS:
            shutil.copy(checkout / 'scripts' / name, root / 'scripts' / name)
        shutil.copy(checkout / 'cmake' / 'mingw-w64-x86_64.cmake', root / 'cmake')
        (root / 'CMakePresets.json').write_text(presets('one'))
        lists = root / 'CMakeLists.txt'
        # Like the real lanes, a configure without a value the preset reads stops before counting.
        lists.write_text('cmake_minimum_required(VERSION 3.25)\nproject(build_check NONE)\n'
                         'if(CHECK_HOME STREQUAL "")\n  message(FATAL_ERROR "no home")\nendif()\n'
                         'file(APPEND ${CMAKE_BINARY_DIR}/configures.txt "x\\n")\n')
        environment = dict(os.environ, VESTREL_SKIP_SETUP='1')
        configures = root / 'build' / 'native' / 'configures.txt'

        def build():
            result = subprocess.run([str(root / 'scripts' / 'build'), 'native'], env=environment,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if result.returncode != 0:
                raise SystemExit('scripts/build failed:\n' + result.stdout)
            return len(configures.read_text().splitlines())

        def configure_by_hand_without_home():
            result = subprocess.run(['cmake', '--preset', 'native'], cwd=root, env=dict(environment, HOME=''),
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if result.returncode == 0:
                raise SystemExit('a configure without the value went through:\n' + result.stdout)

        # (what changed before the build, configures counted after it)
        steps = [
            ('nothing yet: no build folder', lambda: None, 1),
            ('nothing', lambda: None, 1),
            ('nothing again', lambda: None, 1),
            ('the preset file', lambda: (root / 'CMakePresets.json').write_text(presets('two')), 2),
            ('an environment value the preset reads', lambda: environment.update(HOME=folder), 3),
            ('the CMake file (CMake re-runs itself)', lambda: lists.write_text(lists.read_text() + '# changed\n'), 4),
            ('nothing after the re-run', lambda: None, 4),
            ('the build file gone', lambda: (root / 'build' / 'native' / 'build.ninja').unlink(), 5),
            ('a configure by hand that stopped for a missing value', configure_by_hand_without_home, 6),
            ('nothing after the repair', lambda: None, 6),
        ]
        failures = []
        for name, change, expected in steps:
            change()
            counted = build()
            if counted != expected:
                failures.append(f'after {name}: {counted} configures, not {expected}')
        if failures:
            raise SystemExit('\n'.join(failures))
    print(f'{len(steps)} builds: each configured only when its folder or its preset asked for it')


main()

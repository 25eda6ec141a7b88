#!/usr/bin/env python3
"""A small Windows project that stages and packs its resources and carries a manifest as the
program does is configured and built, then configured and built again: the second time no
resource script, manifest, picture or archive is written and nothing is compiled or linked again.

   configure_again_check.py CHECKOUT
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

DRAWING = """# Two pixels.
r FF0000FF
b 0000FFFF
pixels
rb
"""


def run(*command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise SystemExit(' '.join(command) + ' failed:\n' + result.stdout)
    return result.stdout


def main():
    checkout = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory(prefix='vestrel_configure_check_') as folder:
        source = pathlib.Path(folder) / 'source'
        build = pathlib.Path(folder) / 'build'
        (source / 'matter' / 'res').mkdir(parents=True)
        (source / 'scripts').mkdir()
        shutil.copy(checkout / 'scripts' / 'draw-picture', source / 'scripts' / 'draw-picture')
        (source / 'matter' / 'res' / 'two.drawing').write_text(DRAWING)
        (source / 'main.c').write_text('int main(void) { return 0; }\n')
        (source / 'CMakeLists.txt').write_text(f"""cmake_minimum_required(VERSION 3.25)
project(configure_check C)
set(VESTREL_WINDOWS ON)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include({checkout.as_posix()}/cmake/resource_archive.cmake)
include({checkout.as_posix()}/cmake/manifest.cmake)
add_executable(program main.c)
vestrel_stage_matter(staged)
vestrel_resource_archive(program ${{staged}})
vestrel_common_controls_manifest(program 1 Vestrel.ConfigureCheck)
""")
        configure = ('cmake', '-G', 'Ninja', '-S', str(source), '-B', str(build),
                     f'-DCMAKE_TOOLCHAIN_FILE={checkout / "cmake" / "mingw-w64-x86_64.cmake"}')
        run(*configure)
        run('cmake', '--build', str(build))
        kept = [build / 'program_resources.rc', build / 'program_resources.zip', build / 'matter' / 'res' / 'two.png',
                build / 'program_manifest.rc', build / 'program.manifest']
        missing = [str(path) for path in kept if not path.exists()]
        if missing:
            raise SystemExit('not made: ' + ', '.join(missing))
        times = [os.stat(path).st_mtime_ns for path in kept]
        run(*configure)
        output = run('cmake', '--build', str(build))
        rewritten = [str(path) for path, time in zip(kept, times) if os.stat(path).st_mtime_ns != time]
        if rewritten:
            raise SystemExit('written again by a configure that changed nothing: ' + ', '.join(rewritten))
        if 'no work to do' not in output:
            raise SystemExit('built again after a configure that changed nothing:\n' + output)
    print('a second configure writes and builds nothing')


main()

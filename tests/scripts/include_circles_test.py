#!/usr/bin/env python3
"""Guards the include-circle check the build runs over the whole tree: a new circle fails it, a listed circle
passes only while it stands as listed, every listed circle needs its reason, and the walk over every folder
reaches nested and test folders but not build trees or the folders it is told to skip."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'include-circles.py')


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as out:
            out.write(text)


def includes(*targets):
    return ''.join(f'#include "{target}"\n' for target in targets)


# Hen and Egg include each other's headers; Nest only includes Hen.
CIRCLE = {
    'lib/Hen.h': '#pragma once\n',
    'lib/Hen.cpp': includes('lib/Hen.h', 'lib/Egg.h'),
    'lib/Egg.h': '#pragma once\n',
    'lib/Egg.cpp': includes('lib/Egg.h', 'lib/Hen.h'),
    'lib/Nest.h': includes('lib/Hen.h'),
}
LISTED = 'circle: lib/Egg <-> lib/Hen\n    The hen lays the egg and the egg hatches the hen.\n'


def run(root, *arguments):
    done = subprocess.run([sys.executable, CHECKER, root, *arguments], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class AllowedCircles(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (what, extra files, allowed list or None, exit status, text the output holds)
            ('a circle with no list fails', {}, None, 1, 'circle: lib/Egg <-> lib/Hen'),
            ('a listed circle passes', {}, LISTED, 0, '1 circles of includes in 1 folders, 1 allowed'),
            ('a listed circle, its units in another order, passes', {},
             'circle: lib/Hen <-> lib/Egg\n    Either way round.\n', 0, '1 allowed'),
            ('a new circle beside a listed one fails',
             {'lib/Owl.h': includes('lib/Fox.h'), 'lib/Fox.h': includes('lib/Owl.h')}, LISTED, 1,
             'circle: lib/Fox <-> lib/Owl'),
            ('a listed circle that grew fails, named old and new',
             {'lib/Nest.cpp': includes('lib/Egg.h'), 'lib/Egg.cpp': includes('lib/Egg.h', 'lib/Hen.h', 'lib/Nest.h')},
             LISTED, 1, 'circle: lib/Egg <-> lib/Hen <-> lib/Nest'),
            ('a listed circle no longer found fails',
             {'lib/Egg.cpp': includes('lib/Egg.h')}, LISTED, 1,
             'allowed circle not found (remove it from the list): circle: lib/Egg <-> lib/Hen'),
            ('a listed circle without its reason is refused', {}, 'circle: lib/Egg <-> lib/Hen\n', 2, 'no reason given'),
            ('a list line that is neither circle nor reason is refused', {}, LISTED + 'lib/Egg lib/Hen\n', 2,
             'neither a circle nor an indented reason'),
            ('a circle listed twice is refused', {}, LISTED + LISTED, 2, 'listed twice'),
        ]
        for what, extra, allowed, status, text in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                make_tree(root, {**CIRCLE, **extra})
                arguments = ['lib']
                if allowed is not None:
                    make_tree(root, {'allowed.txt': allowed})
                    arguments += ['--allowed', os.path.join(root, 'allowed.txt')]
                code, output = run(root, *arguments)
                self.assertEqual(code, status, output)
                self.assertIn(text, output)


class EveryFolder(unittest.TestCase):
    def test_walk(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {
                # A circle across two folders, and one in a nested folder with includes by bare name, as the
                # test folders write them.
                'low/Base.h': '#pragma once\n',
                'low/Base.cpp': includes('low/Base.h', 'high/ui/Window.h'),
                'high/ui/Window.h': includes('low/Base.h'),
                'tests/unit/Fixture.h': includes('Helper.h'),
                'tests/unit/Helper.h': includes('Fixture.h'),
                # Passed over: a build tree, a hidden folder and a folder named to skip.
                'build/CMakeCache.txt': '',
                'build/gen/A.h': includes('gen/B.h'),
                'build/gen/B.h': includes('gen/A.h'),
                '.cache/A.h': includes('.cache/B.h'),
                '.cache/B.h': includes('.cache/A.h'),
                'tests/fixtures/x/A.h': includes('x/B.h'),
                'tests/fixtures/x/B.h': includes('x/A.h'),
            })
            code, output = run(root, '--skip', 'tests/fixtures')
            self.assertEqual(code, 1, output)
            self.assertEqual(sorted(line for line in output.splitlines() if line.startswith('circle:')), [
                'circle: high/ui/Window <-> low/Base',
                'circle: tests/unit/Fixture <-> tests/unit/Helper',
            ])
            self.assertIn('2 circles of includes in 3 folders', output)


if __name__ == '__main__':
    unittest.main()

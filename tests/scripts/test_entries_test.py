#!/usr/bin/env python3
"""Guards the check that every test of the build runs in exactly one CTest entry: an entry listed twice (a copy of
an entry, or of one shard of a filter) runs its tests twice and fails the check with the tests and the entries
named, while filters that part a program's tests, and shards that each run once, pass."""
import json
import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'test_entries.py')

# A test program of the build that lists its tests as a GoogleTest program does, under a filter.
PROGRAM = textwrap.dedent('''\
    #!{python}
    import fnmatch, sys
    TESTS = {{'Pairs': ['Match', 'Order', 'Score'], 'Words': ['Split', 'Join']}}
    wanted = next(a for a in sys.argv if a.startswith('--gtest_filter='))[len('--gtest_filter='):]
    positive, _, negative = wanted.partition('-')
    def matches(name, patterns):
        return any(fnmatch.fnmatchcase(name, p) for p in patterns.split(':') if p)
    for suite, names in TESTS.items():
        chosen = [n for n in names if matches(suite + '.' + n, positive or '*')
                  and not matches(suite + '.' + n, negative)]
        if chosen:
            print(suite + '.')
            for n in chosen:
                print('  ' + n)
    ''')

# The build's CTest, which shows the entries it was given.
CTEST = textwrap.dedent('''\
    #!{python}
    import sys
    sys.stdout.write(open({entries!r}).read())
    ''')


def executable(path, text):
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def entry(name, program, gtest_filter=None, shard=None, environment_filter=None):
    command = [program] + (['--gtest_filter=' + gtest_filter] if gtest_filter else [])
    environment = []
    if environment_filter:
        environment.append('GTEST_FILTER=' + environment_filter)
    if shard:
        environment += ['GTEST_TOTAL_SHARDS=%d' % shard[1], 'GTEST_SHARD_INDEX=%d' % shard[0]]
    properties = [{'name': 'ENVIRONMENT', 'value': environment}] if environment else []
    return {'name': name, 'command': command, 'properties': properties}


def check(entries):
    with tempfile.TemporaryDirectory() as build:
        program = os.path.join(build, 'test_demo')
        executable(program, PROGRAM.format(python=sys.executable))
        shown = os.path.join(build, 'entries.json')
        with open(shown, 'w', encoding='utf-8') as out:
            json.dump({'kind': 'ctestInfo', 'tests': [e(program) for e in entries]}, out)
        ctest = os.path.join(build, 'fake-ctest')
        executable(ctest, CTEST.format(python=sys.executable, entries=shown))
        done = subprocess.run([sys.executable, CHECKER, ctest, build], capture_output=True, text=True, timeout=120)
        return done.returncode, done.stdout + done.stderr


def made(name, *arguments, **settings):
    return lambda program: entry(name, program, *arguments, **settings)


class EntriesOfOneFilter(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (what, entries, exit status, lines the output holds, text it must not hold)
            ('two filters that part the tests pass',
             [made('pairs', 'Pairs.*'), made('rest', '-Pairs.*')], 0, ['5 tests of 1 programs in 2 entries'],
             ' runs in '),
            ('one entry of every test passes', [made('all')], 0, ['5 tests of 1 programs in 1 entries'], ' runs in '),
            ('a filter listed twice runs its tests twice, each named with both entries',
             [made('pairs', 'Pairs.*'), made('pairs again', 'Pairs.*'), made('rest', '-Pairs.*')], 1,
             ['Pairs.Match (test_demo) runs in 2 offscreen entries: pairs, pairs again',
              'Pairs.Order (test_demo) runs in 2 offscreen entries: pairs, pairs again',
              'Pairs.Score (test_demo) runs in 2 offscreen entries: pairs, pairs again'], 'Words.'),
            ('a filter given once by argument and once by environment is listed twice',
             [made('all'), made('all again', environment_filter='*')], 1,
             ['Words.Join (test_demo) runs in 2 offscreen entries: all, all again'], None),
            ('every shard once passes',
             [made('shard 0', shard=(0, 2)), made('shard 1', shard=(1, 2))], 0, ['5 tests of 1 programs in 2 entries'],
             ' runs in '),
            ('a shard listed twice runs its own tests twice, and only those',
             [made('shard 0', shard=(0, 2)), made('shard 1', shard=(1, 2)), made('shard 1 again', shard=(1, 2))], 1,
             ['Pairs.Order (test_demo) runs in 2 offscreen entries: shard 1, shard 1 again',
              'Words.Split (test_demo) runs in 2 offscreen entries: shard 1, shard 1 again'], 'Pairs.Match'),
            ('a shard left out is named, and its tests run nowhere',
             [made('shard 0', shard=(0, 2))], 1,
             ['shard 0: no entry runs shard 1 of 2', 'Pairs.Order (test_demo) runs in 0 offscreen entries'], None),
        ]
        for what, entries, status, lines, absent in cases:
            with self.subTest(what):
                code, output = check(entries)
                self.assertEqual(code, status, output)
                for line in lines:
                    self.assertIn(line, output.splitlines())
                if absent:
                    self.assertNotIn(absent, output)


if __name__ == '__main__':
    unittest.main()

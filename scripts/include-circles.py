#!/usr/bin/env python3
"""Finds circles of includes among the files of source folders.

    scripts/include-circles.py <source root> [--allowed <list>] [--skip <folder>]... [<folder> ...]

A header and the source of the same name are one unit (what the class is and does): unit A leads to unit B
when either file of A includes B's header. Every circle of units inside the folders given (every folder
below the root when none is given) is printed, one line each, and the exit status is 1 when there is one.
An include is looked for beside the file that names it, then from the root, then from each folder above the
file; includes of files outside the folders are left out.

The walk over every folder passes over hidden folders, build trees (a folder that holds CMakeCache.txt) and
the folders named by --skip (with all below them).

--allowed names the list of circles that stay, each with its reason: a line "circle: A <-> B ..." as the
checker prints it, then one or more indented lines that say why. A listed circle is not reported; a circle
not listed, a listed circle no longer found (one that grew or shrank is another circle) and an entry
without its reason all fail.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_ENDINGS = ('.h', '.cpp')


def every_folder(root, skip):
    """The folders below root, as paths relative to it, that hold a header or a source."""
    skipped = {os.path.normpath(folder) for folder in skip}
    found = []
    for path, folders, files in os.walk(root):
        relative = os.path.relpath(path, root)
        keep = []
        for name in sorted(folders):
            below = os.path.normpath(os.path.join(relative, name))
            if name.startswith('.') or below in skipped:
                continue
            if os.path.exists(os.path.join(path, name, 'CMakeCache.txt')):
                continue
            keep.append(name)
        folders[:] = keep
        if relative != '.' and any(os.path.splitext(name)[1] in SOURCE_ENDINGS for name in files):
            found.append(relative.replace(os.sep, '/'))
    return sorted(found)


def units(root, folders):
    found = {}
    for folder in folders:
        path = os.path.join(root, folder)
        for name in sorted(os.listdir(path)):
            stem, ext = os.path.splitext(name)
            if ext in SOURCE_ENDINGS and os.path.isfile(os.path.join(path, name)):
                found.setdefault(f'{folder}/{stem}', []).append(os.path.join(path, name))
    return found


def resolve(target, folder, found):
    """The unit an include names, looked for as the compiler does: beside the including file, then from the
    root, then from each folder above the file (a test folder's own include path), the highest first."""
    stem = os.path.splitext(target)[0]
    parts = folder.split('/')
    for depth in [len(parts), 0, *range(1, len(parts))]:
        candidate = '/'.join(parts[:depth] + [stem])
        if candidate in found:
            return candidate
    return None


def graph(found):
    edges = {unit: set() for unit in found}
    for unit, files in found.items():
        folder = unit.rsplit('/', 1)[0]
        for file in files:
            with open(file, encoding='utf-8') as source:
                for target in INCLUDE.findall(source.read()):
                    other = resolve(target, folder, found)
                    if other is not None and other != unit:
                        edges[unit].add(other)
    return edges


def circles(edges):
    """The strongly connected components of more than one unit (Tarjan, without recursion)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    result.append(sorted(component))
    return result


def circle_line(circle):
    return 'circle: ' + ' <-> '.join(sorted(circle))


class ListError(Exception):
    pass


def read_allowed(path):
    """The listed circles, each a frozenset of units, with their reasons."""
    allowed = {}
    current = None
    with open(path, encoding='utf-8') as listing:
        for number, line in enumerate(listing, 1):
            text = line.rstrip('\n')
            if not text.strip() or text.lstrip().startswith('#'):
                continue
            if text.startswith('circle:'):
                members = frozenset(unit.strip() for unit in text[len('circle:'):].split('<->') if unit.strip())
                if len(members) < 2:
                    raise ListError(f'{path}:{number}: a circle names two units or more')
                if members in allowed:
                    raise ListError(f'{path}:{number}: the circle is listed twice')
                current = members
                allowed[current] = []
            elif text[0].isspace() and current is not None:
                allowed[current].append(text.strip())
            else:
                raise ListError(f'{path}:{number}: neither a circle nor an indented reason')
    for members, reason in allowed.items():
        if not reason:
            raise ListError(f'{path}: no reason given for {circle_line(members)}')
    return allowed


def main(argv):
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument('root')
    parser.add_argument('folders', nargs='*')
    parser.add_argument('--allowed')
    parser.add_argument('--skip', action='append', default=[])
    try:
        args = parser.parse_args(argv[1:])
    except SystemExit:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        allowed = read_allowed(args.allowed) if args.allowed else {}
    except (OSError, ListError) as error:
        print(f'include-circles: {error}', file=sys.stderr)
        return 2
    folders = args.folders or every_folder(args.root, args.skip)
    found = [frozenset(circle) for circle in circles(graph(units(args.root, folders)))]
    failed = False
    for circle in found:
        if circle not in allowed:
            print(circle_line(circle))
            failed = True
    for circle in allowed:
        if circle not in found:
            print('allowed circle not found (remove it from the list): ' + circle_line(circle))
            failed = True
    print(f'{len(found)} circles of includes in {len(folders)} folders, {len(allowed)} allowed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

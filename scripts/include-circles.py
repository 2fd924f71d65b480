#!/usr/bin/env python3
"""Finds circles of includes among the files of source folders.

    scripts/include-circles.py <source root> <folder> [<folder> ...]

A header and the source of the same name are one unit (what the class is and does): unit A leads to unit B
when either file of A includes B's header. Every circle of units inside the folders given is printed, one
line each, and the exit status is 1 when there is one. Includes of files outside the folders are left out:
each folder is a library, and the build keeps the libraries themselves in order.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(root, folders):
    found = {}
    for folder in folders:
        path = os.path.join(root, folder)
        for name in sorted(os.listdir(path)):
            stem, ext = os.path.splitext(name)
            if ext in ('.h', '.cpp'):
                found.setdefault(f'{folder}/{stem}', []).append(os.path.join(path, name))
    return found


def graph(found):
    edges = {unit: set() for unit in found}
    for unit, files in found.items():
        for file in files:
            with open(file, encoding='utf-8') as source:
                for target in INCLUDE.findall(source.read()):
                    stem = os.path.splitext(target)[0]
                    if stem in found and stem != unit:
                        edges[unit].add(stem)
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


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = units(argv[1], argv[2:])
    found_circles = circles(graph(found))
    for circle in found_circles:
        print('circle: ' + ' <-> '.join(circle))
    return 1 if found_circles else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

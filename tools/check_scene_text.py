#!/usr/bin/env python3
"""Quick form check of scene files while writing them: every line must encode in
code page 932 within 62 bytes and 31 characters, with no half-width katakana, and
every page holds at most three lines. Usage: check_scene_text.py FILE [PAGES]"""
import re
import sys

PAGE = re.compile(r'^\s*/\*\s*(\d+)\s*\*/\s*\{\{(.*)\}\}\s*,?\s*$')
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def check(path, expected_pages):
    problems = []
    pages = lines = 0
    shape = [0, 0, 0, 0]
    for number, text in enumerate(open(path, encoding='utf-8'), 1):
        match = PAGE.match(text)
        if not match:
            continue
        pages += 1
        if int(match.group(1)) != pages:
            problems.append(f'{path}:{number}: page comment {match.group(1)}, expected {pages}')
        found = STRING.findall(match.group(2))
        if len(found) > 3:
            problems.append(f'{path}:{number}: {len(found)} lines on one page')
        shape[min(len(found), 3)] += 1
        for line in found:
            lines += 1
            where = f'{path}:{number}: "{line}"'
            if not line:
                problems.append(f'{where}: empty line')
            if any('\uff61' <= c <= '\uff9f' for c in line):
                problems.append(f'{where}: half-width katakana')
            try:
                size = len(line.encode('cp932'))
            except UnicodeEncodeError as error:
                problems.append(f'{where}: not in code page 932: {error.object[error.start]!r}')
                continue
            if size > 62 or len(line) > 31:
                problems.append(f'{where}: {len(line)} characters, {size} bytes')
    if expected_pages is not None and pages != expected_pages:
        problems.append(f'{path}: {pages} pages, expected {expected_pages}')
    for problem in problems:
        print(problem)
    print(f'{path}: {pages} pages, {lines} lines; pages of 0/1/2/3 lines: {shape}')
    return not problems


if __name__ == '__main__':
    sys.exit(0 if check(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else None) else 1)

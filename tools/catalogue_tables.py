#!/usr/bin/env python3
"""Extracts the English text tables of the catalogue from their markdown source.

  catalogue_tables.py en   TABLES.md > resources/strings/en.txt
  catalogue_tables.py cpp  TABLES.md > expected rows as C++ initialisers (for the tests)

A row reads: | `Module.name` | "English text" (remark) | where and how it is used |
The text is the first double-quoted string of the second cell, taken literally; a trailing
carriage return or double quote that the table can only describe in words is added from the
remark in the third cell.
"""
import re
import sys

SECTION = re.compile(r'^# [A-Za-z]+ 5\.1(\d\d):')  # headings of the text tables
ROW = re.compile(r'^\|\s*`((?:Strings|ToolbarStrings|Routines)\.[A-Za-z0-9_]+)`\s*\|(.*)$')


def split_cells(rest):
    """Cells of a table row after the key cell; "\\|" is an escaped bar."""
    cells, cur, i = [], [], 0
    while i < len(rest):
        c = rest[i]
        if c == '\\' and i + 1 < len(rest) and rest[i + 1] == '|':
            cur.append('|')
            i += 2
            continue
        if c == '|':
            cells.append(''.join(cur))
            cur = []
        else:
            cur.append(c)
        i += 1
    cells.append(''.join(cur))
    return cells


def english_text(cell, remark):
    cell = cell.strip()
    if not cell.startswith('"'):
        raise ValueError('no quoted text: ' + cell)
    end = cell.rfind('"')
    # The quoted text runs to the last quote before any parenthesised remark.
    paren = cell.find('" (')
    if paren > 0:
        end = paren
    text = cell[1:end]
    if 'ends with a carriage return' in remark or 'ends with one carriage return' in remark:
        text += '\r'
    if 'straight double quote' in remark and 'ends with one more character' in remark:
        text += '"'
    return text


def rows(path):
    section = None
    out = []
    seen = set()
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            m = SECTION.match(line)
            if m:
                section = int(m.group(1))
                continue
            if line.startswith('# '):
                section = None
                continue
            if section is None or section < 1 or section > 13:
                continue
            m = ROW.match(line)
            if not m:
                continue
            key = m.group(1)
            cells = split_cells(m.group(2))
            if len(cells) < 2:
                continue
            text = english_text(cells[0], cells[1])
            if key in seen:
                raise ValueError('key twice: ' + key)
            seen.add(key)
            out.append((section, key, text))
    return out


def escape_table(text):
    return (text.replace('\\', '\\\\').replace('\t', '\\t').replace('\r', '\\r')
            .replace('\n', '\\n'))


def escape_cpp(text):
    out = []
    for ch in text:
        if ch == '\\':
            out.append('\\\\')
        elif ch == '"':
            out.append('\\"')
        elif ch == '\r':
            out.append('\\r')
        elif ch == '\n':
            out.append('\\n')
        elif ch == '\t':
            out.append('\\t')
        else:
            out.append(ch)  # sources are UTF-8, so "…" and "’" stay readable
    return ''.join(out)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ('en', 'cpp'):
        sys.exit(__doc__)
    table = rows(sys.argv[2])
    if sys.argv[1] == 'en':
        print('# English texts: key<TAB>text; \\t \\r \\n \\\\ are escapes.')
        for _, key, text in table:
            print(key + '\t' + escape_table(text))
    else:
        print('#pragma once')
        print('// English texts as the tables give them, byte for byte; written by')
        print('// tools/catalogue_tables.py cpp and reviewed by hand, never from the program\'s table.')
        print('struct ExpectedText {')
        print('    const char* key;')
        print('    const char* text;')
        print('};')
        print('// clang-format off')
        print('inline constexpr ExpectedText kExpectedEnglishTexts[] = {')
        for _, key, text in table:
            print('    {"%s", "%s"},' % (key, escape_cpp(text)))
        print('};')
        print('// clang-format on')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Lists a sample of mutants of C++ lines: small changes to one line each
that a test should notice. scripts/mutate.sh builds and tests them.

Usage: mutants.py [--count N] [--seed S] [--base REF] [PATH[:FROM-TO[,FROM-TO...]]...]

With paths, their lines (all, or those in the ranges); without, the lines
that the C++ files of src/ and app/ changed since REF (the working tree
against it, and files not yet added), as `git diff` shows them.

Each mutant is one line of output, its fields parted by the unit separator
(0x1F): the file, the line number, what changed ("'<' -> '<='", "delete
the line") and the line's new text (empty for a deleted line).

The operators: a comparison's edge moved (< and <=, > and >=), == and !=
swapped, && and || swapped, + and - swapped (+= and -= too), a number one
more or one less, and a plain statement (an assignment, a call, ++ or --)
deleted. Text in strings, characters and comments is left alone.
"""

import argparse
import random
import re
import subprocess
import sys

SEPARATOR = "\x1f"
CPP_PATHSPECS = ["src/*.cpp", "src/*.hpp", "app/*.cpp", "app/*.hpp"]

SWAPS = {
    " < ": " <= ",
    " <= ": " < ",
    " > ": " >= ",
    " >= ": " > ",
    " == ": " != ",
    " != ": " == ",
    " && ": " || ",
    " || ": " && ",
    " + ": " - ",
    " - ": " + ",
    " += ": " -= ",
    " -= ": " += ",
}
SWAP_PATTERN = re.compile(r" (?:<=|>=|==|!=|&&|\|\||\+=|-=|<|>|\+|-) ")

# A decimal number not inside a name or another number; hexadecimal and
# exponents are left out.
NUMBER = re.compile(r"(?<![\w.'])(\d+(?:\.\d+)?)([uUlLfF]*)(?![\w.'])")
# Character buffers' sizes: one more or less changes nothing that is shown.
BUFFER_SIZE = re.compile(r"\bchar\s+\w+\[\d+\]")

ASSIGNMENT = re.compile(r"^\s*[\w.\[\]>:-]+\s*(?:=|\+=|-=|\*=|/=|%=|\|=|&=|<<=|>>=)\s")
CALL = re.compile(r"^\s*[\w.\[\]>:-]+\(.*\);$")
STEP = re.compile(r"^\s*(?:(?:\+\+|--)[\w.\[\]>-]+|[\w.\[\]>-]+(?:\+\+|--));$")
NOT_DELETED = re.compile(r"^\s*(?:return|break|continue|case|default|using|namespace|template|"
                         r"typedef|static_assert|friend|public|private|protected)\b")


def code_of(lines):
    """Each line with the text of strings, characters and comments blanked
    (as many blanks as characters, so positions stay), and whether the line
    is a preprocessor line."""
    in_block_comment = False
    result = []
    for line in lines:
        out = []
        i = 0
        quote = None
        while i < len(line):
            c = line[i]
            if in_block_comment:
                if line.startswith("*/", i):
                    in_block_comment = False
                    out.append("  ")
                    i += 2
                else:
                    out.append(" ")
                    i += 1
            elif quote:
                if c == "\\":
                    out.append("  ")
                    i += 2
                    continue
                if c == quote:
                    quote = None
                    out.append(c)
                else:
                    out.append(" ")
                i += 1
            elif line.startswith("//", i):
                out.append(" " * (len(line) - i))
                break
            elif line.startswith("/*", i):
                in_block_comment = True
                out.append("  ")
                i += 2
            elif c in "\"'" and not (c == "'" and i > 0 and line[i - 1].isalnum()):
                quote = c
                out.append(c)
                i += 1
            else:
                out.append(c)
                i += 1
        code = "".join(out)[: len(line)]
        result.append((code, code.lstrip().startswith("#")))
    return result


def number_changes(text):
    """The texts of a number one more and one less, as a literal of its kind."""
    whole, _, fraction = text.partition(".")
    changes = []
    for step in (1, -1):
        if fraction:
            scale = 10 ** len(fraction)
            value = int(whole + fraction) + step * scale
            sign = "-" if value < 0 else ""
            value = abs(value)
            new = f"{sign}{value // scale}.{value % scale:0{len(fraction)}d}"
        else:
            new = str(int(whole) + step)
        if new.startswith("-"):
            new = "(" + new + ")"
        changes.append(new)
    return changes


def line_mutants(lines, codes, index):
    """The mutants of line `index` (from 0): (what changed, new text)."""
    line = lines[index]
    code, preprocessor = codes[index]
    if preprocessor or not code.strip():
        return []
    mutants = []
    for match in SWAP_PATTERN.finditer(code):
        old = match.group(0)
        new = SWAPS[old]
        # A + beside text joins strings, where a - would not build.
        if old.strip() in ("+", "-", "+=", "-=") and '"' in code:
            continue
        mutants.append((f"'{old.strip()}' -> '{new.strip()}'",
                        line[: match.start()] + new + line[match.end():]))
    buffers = [m.span() for m in BUFFER_SIZE.finditer(code)]
    for match in NUMBER.finditer(code):
        if any(start <= match.start() < end for start, end in buffers):
            continue
        for new in number_changes(match.group(1)):
            mutants.append((f"'{match.group(1)}' -> '{new}'",
                            line[: match.start(1)] + new + line[match.end(1):]))
    stripped = code.strip()
    previous = index - 1
    while previous >= 0 and not codes[previous][0].strip():
        previous -= 1
    starts_a_statement = previous < 0 or codes[previous][1] or codes[previous][0].rstrip()[-1:] in (
        ";", "{", "}", ":")
    if (starts_a_statement and stripped.endswith(";") and not NOT_DELETED.match(code)
            and code.count("(") == code.count(")")
            and (ASSIGNMENT.match(code) or CALL.match(stripped) or STEP.match(stripped))):
        mutants.append(("delete the line", ""))
    return mutants


def git(arguments):
    """The output of a git command; its message and an exit when it fails."""
    run = subprocess.run(["git"] + arguments, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"mutants.py: git {arguments[0]}: {run.stderr.strip()}")
    return run.stdout


def changed_lines(base):
    """{file: set of line numbers} changed in the working tree since `base`."""
    diff = git(["diff", "-U0", "--no-color", "--no-ext-diff", "--src-prefix=a/", "--dst-prefix=b/",
                base, "--"] + CPP_PATHSPECS)
    changed = {}
    current = None
    for text in diff.splitlines():
        if text.startswith("+++ "):
            current = text[6:] if text.startswith("+++ b/") else None
        elif text.startswith("@@") and current:
            hunk = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", text)
            first, count = int(hunk.group(1)), int(hunk.group(2) or "1")
            changed.setdefault(current, set()).update(range(first, first + count))
    untracked = git(["ls-files", "--others", "--exclude-standard", "--"] + CPP_PATHSPECS).split()
    for path in untracked:
        with open(path, encoding="utf-8") as f:
            changed[path] = set(range(1, len(f.read().splitlines()) + 1))
    return changed


def given_lines(places):
    """{file: set of line numbers, or None for all} from PATH[:FROM-TO,...]."""
    given = {}
    for place in places:
        path, _, ranges = place.partition(":")
        if not ranges:
            given[path] = None
            continue
        numbers = given.setdefault(path, set())
        for part in ranges.split(","):
            first, _, last = part.partition("-")
            numbers.update(range(int(first), int(last or first) + 1))
    return given


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--base", default="HEAD~1")
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()

    wanted = given_lines(args.paths) if args.paths else changed_lines(args.base)
    candidates = []
    for path in sorted(wanted):
        try:
            with open(path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except OSError as error:
            sys.exit(f"mutants.py: cannot read {path}: {error.strerror}")
        codes = code_of(lines)
        numbers = wanted[path] if wanted[path] is not None else range(1, len(lines) + 1)
        for number in sorted(numbers):
            if 1 <= number <= len(lines):
                for change, new in line_mutants(lines, codes, number - 1):
                    candidates.append((path, number, change, new))

    # One mutant a line while there are lines left, so that the sample
    # spreads over the change.
    rng = random.Random(args.seed)
    rng.shuffle(candidates)
    seen = set()
    first, rest = [], []
    for candidate in candidates:
        (rest if candidate[:2] in seen else first).append(candidate)
        seen.add(candidate[:2])
    for path, number, change, new in (first + rest)[: args.count]:
        print(SEPARATOR.join([path, str(number), change, new]))


if __name__ == "__main__":
    main()

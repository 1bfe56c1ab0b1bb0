#!/usr/bin/env python3
"""Runs every `$ trident ...` example of the given documents and compares
what it prints with the lines the document shows below it.

    doc_examples.py TRIDENT DOCUMENT...

An example is a line `$ trident ARGS` inside a fenced block (a trailing
backslash continues it on the next line); the lines below it, up to the
next `$ ` line or the end of the block, are what it prints: all of it, or,
where they end with a line `...`, how it begins. An example that
shows no lines must print none. `$ export NAME=VALUE` sets the environment
for the rest of its block, and `NAME=VALUE` before `trident` for that
example alone; the trident variables of the caller's own environment are
left out, so that a developer's TRIDENT_SITE cannot change a result. Each
block runs in a new empty folder, where the files its examples write land.
Lines are compared without the blanks at their ends, which a document does
not show. Every example must end with status 0.
"""

import difflib
import os
import shlex
import subprocess
import sys
import tempfile

ELLIPSIS = "..."


class Example:
    def __init__(self, document, line_number, words, env):
        self.document = document
        self.line_number = line_number  # of the `$` line, counted from 1
        self.words = words  # the command's words, `trident` first
        self.env = env  # the variables it sets, its block's exports included
        self.shown = []  # the lines the document shows below it
        self.whole = True  # False where the shown lines end with `...`

    def where(self):
        return f"{self.document}:{self.line_number}"


def read_blocks(path):
    """The fenced blocks of a document: lists of (line number, text)."""
    blocks, block = [], None
    with open(path, encoding="utf-8") as document:
        for number, line in enumerate(document, start=1):
            line = line.rstrip("\n")
            if line.lstrip().startswith("```"):
                if block is None:
                    block = []
                else:
                    blocks.append(block)
                    block = None
            elif block is not None:
                block.append((number, line))
    if block is not None:
        raise ValueError(f"{path}: a fenced block is not closed")
    return blocks


def is_assignment(word):
    name, equals, _ = word.partition("=")
    return bool(equals) and name.isidentifier()


def read_examples(path):
    """The examples of one document, a list for each block that has any. A
    `$` line that is neither an export nor trident's is an error: the docs
    show nothing that this test does not run."""
    blocks = []
    for block in read_blocks(path):
        examples, exports, current, index = [], {}, None, 0
        while index < len(block):
            number, line = block[index]
            index += 1
            if not line.startswith("$ "):
                if current is not None:
                    current.shown.append(line)
                continue
            command = line[2:]
            while command.endswith("\\") and index < len(block):
                command = command[:-1] + " " + block[index][1].strip()
                index += 1
            words = shlex.split(command)
            if words and words[0] == "export":
                current = None
                for word in words[1:]:
                    if not is_assignment(word):
                        raise ValueError(f"{path}:{number}: cannot read the export {word!r}")
                    name, _, value = word.partition("=")
                    exports[name] = value
                continue
            env = dict(exports)
            while words and is_assignment(words[0]):
                name, _, value = words.pop(0).partition("=")
                env[name] = value
            if not words or words[0] != "trident":
                raise ValueError(f"{path}:{number}: an example that is not trident's: {line}")
            current = Example(path, number, words, env)
            examples.append(current)
        for example in examples:
            if ELLIPSIS in example.shown:
                cut = example.shown.index(ELLIPSIS)
                if any(line.strip() for line in example.shown[cut + 1 :]):
                    raise ValueError(f"{example.where()}: lines after `...`, which no test would compare")
                example.shown = example.shown[:cut]
                example.whole = False
        if examples:
            blocks.append(examples)
    return blocks


def run(trident, example, folder, base_env):
    env = dict(base_env)
    env.update(example.env)
    result = subprocess.run(
        [trident] + example.words[1:],
        cwd=folder,
        env=env,
        stdin=subprocess.DEVNULL,
        capture_output=True,
        timeout=120,
    )
    printed = (result.stdout + result.stderr).decode("utf-8", errors="replace")
    return result.returncode, printed.splitlines()


def check(trident, example, folder, base_env):
    """What is wrong with one example, or None."""
    status, printed = run(trident, example, folder, base_env)
    shown = [line.rstrip() for line in example.shown]
    printed = [line.rstrip() for line in printed]
    compared = printed if example.whole else printed[: len(shown)]
    problems = []
    if status != 0:
        problems.append(f"ended with status {status}")
    if compared != shown:
        what = "prints" if example.whole else "begins with"
        diff = difflib.unified_diff(shown, compared, "the document shows", f"trident {what}", lineterm="", n=1)
        problems.append("its lines differ:\n" + "\n".join(diff))
    if not problems:
        return None
    return f"{example.where()}: $ {shlex.join(example.words)}\n  " + "\n  ".join(problems)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    trident, documents = os.path.abspath(argv[1]), argv[2:]
    base_env = {name: value for name, value in os.environ.items() if not name.startswith("TRIDENT_")}
    failures, count = [], 0
    for path in documents:
        try:
            blocks = read_examples(path)
        except ValueError as error:
            failures.append(str(error))
            continue
        if not blocks:
            failures.append(f"{path}: no `$ trident` example found")
        for block in blocks:
            with tempfile.TemporaryDirectory(prefix="trident-docs.") as folder:
                for example in block:
                    count += 1
                    problem = check(trident, example, folder, base_env)
                    if problem:
                        failures.append(problem)
    for failure in failures:
        print(failure)
    print(f"{count} examples in {len(documents)} documents, {len(failures)} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

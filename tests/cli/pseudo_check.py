"""The driver in the marked pseudo-language: every text it prints of the
calculator's (a field's text around its numbers, a message) is a text of the
catalogue.  The error box's texts ("'abc' is not a valid floating point
value.") and the math error's ("pow: OVERFLOW error") are the same in every
language and are left out.

  pseudo_check.py CLI SCRIPT    runs SCRIPT without its language lines
"""
import re
import subprocess
import sys

MARKED = re.compile("\u2039[^\u203a]*\u203a")
NUMBER = re.compile(r"^\s*([-+0-9.,E]*|INF|NAN)\s*$")


def unmarked(text):
    return [piece for piece in MARKED.split(text) if not NUMBER.match(piece)]


def main(cli, script):
    lines = [line for line in open(script, encoding="utf-8").read().splitlines()
             if not line.startswith("language ")]
    run = subprocess.run([cli, "--language", "pseudo"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, encoding="utf-8", check=False)
    if run.returncode != 0:
        print(f"the driver failed ({run.returncode}): {run.stderr}")
        return 1
    problems, checked = [], 0
    for line in run.stdout.splitlines():
        if line.startswith(("error: ", "math error: ")):
            continue
        text = line[len("message: "):] if line.startswith("message: ") else line.split("=", 1)[1]
        # Edit boxes hold what was typed or a number; only labels and messages speak.
        if re.match(r"Edit\d+=", line):
            continue
        checked += 1
        if unmarked(text):
            problems.append(line)
    for line in problems:
        print(f"not from the catalogue: {line}")
    if checked < 20:
        print(f"only {checked} texts checked: the script shows too little")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))

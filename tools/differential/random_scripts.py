#!/usr/bin/env python3
"""Random driver scripts through several builds of korvelix-cli, every printed
line compared with the first build's.

Each script is drawn from a seed: typing into the fields of every page
(change handlers included), clicks on every calculator button, "Да"/"Нет",
decimal separator changes, prints of every field and label.  The numbers
crowd the edges where a build could go its own way: pow's overflow and
underflow thresholds and the double range passed to pow and sqrt, the
single range of every store, the extended range, values a unit of the last
place apart, and ordinary values of every size; now and then a text that is
no number.

    tools/differential/random_scripts.py --seed 1 --scripts 40 \\
        --driver x87=build/cli/korvelix-cli \\
        --driver "arm=qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm/cli/korvelix-cli" \\
        --driver "web=node build-web/cli/korvelix-cli.js"

    tools/differential/random_scripts.py --seed 7 --write 3     print 3 scripts

Exit status 0 when every build printed the same lines and exit status, 1
when one did not (the first differences are shown), 2 for bad usage.
"""
import argparse
import os
import random
import shlex
import subprocess
import sys
import tempfile
import time

# The calculator pages: the fields each reads, its button, the labels it writes.
PAGES = [
    (["Edit1", "Edit2", "Edit24"], "Button1", [4, 5, 6, 7, 8, 9, 50]),
    (["Edit3", "Edit4", "Edit5"], "Button6", range(10, 17)),
    (["Edit6", "Edit7", "Edit8", "Edit9"], "Button7", range(17, 25)),
    (["Edit10", "Edit11", "Edit12", "Edit13", "Edit14"], "Button8", range(25, 35)),
    (["Edit15", "Edit16", "Edit17", "Edit18", "Edit19"], "Button9", range(35, 43)),
    (["Edit20", "Edit21", "Edit22", "Edit23"], "Button10", range(43, 50)),
]
ALL_PRINTS = [f"Edit{i}" for i in range(1, 25)] + [f"Label{i}" for i in range(1, 51)] + ["StoredInductance"]

# Edges, as the shortest decimal texts of the doubles (or singles) there.
EDGES = [
    "1.3398004418995202e154", "1.33980044189952e154", "1.3398004418995204e154", "1.3398e154", "1.34e154",
    "7.4637981055017156e-155", "7.463798105501715e-155", "7.463798105501716e-155", "7.4638e-155",
    "1.157920892373162e77", "1.1579208923731618e77", "1.1579208923731622e77",
    "8.636168555094445e-78", "8.636168555094443e-78", "8.636168555094446e-78",
    "3.40282347e38", "3.4028235e38", "3.4028235677973366e38", "3.4028236e38", "3.4028234663852886e38",
    "1.8446743e19", "1.8446744e19", "1.8446744073709552e19", "1.8446745e19",
    "1.17549435e-38", "1.4e-45", "3e-45", "1e-46", "7.006492e-46",
    "1.7976931348623157e308", "1.7976931348623158e308", "1.797693134862316e308",
    "2.2250738585072014e-308", "4.9e-324", "1.3407807929942596e154", "1.4916681462400413e-154",
    "1.18973149535723176e4932", "1.19e4932", "3.6451995318824746e-4951", "1e-4951", "1e4933",
    "0", "-0", "1", "0.5", "1e-300", "1e300", "1e600", "1e-600", "9.999999999999999", "0.1",
]
JUNK = ["", " ", "abc", "1e", "--1", "1..2", "+", "e5", " 12", "12 ", "1e99999", "0x10", "INF", "NAN", "-"]
SEPARATORS = [".", ",", ";", "_", "x", "/"]


def number(rng):
    """A number text in the decimal point notation."""
    pick = rng.random()
    if pick < 0.35:
        text = rng.choice(EDGES)
    elif pick < 0.5:
        # An edge with its last digit moved a little.
        text = rng.choice(EDGES)
        digits = [i for i, c in enumerate(text.split("e")[0]) if c.isdigit()]
        if digits:
            i = digits[-1]
            text = text[:i] + str((int(text[i]) + rng.choice([1, 9])) % 10) + text[i + 1:]
    elif pick < 0.8:
        # An ordinary value, 1 to 17 digits, any size a user might type.
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 17)))
        point = rng.randint(0, len(digits))
        mantissa = (digits[:point] or "0") + ("." + digits[point:] if point < len(digits) else "")
        text = mantissa + (f"e{rng.randint(-40, 40)}" if rng.random() < 0.5 else "")
    else:
        # Anywhere in the double range and beyond.
        text = f"{rng.randint(1, 9)}.{rng.randint(0, 10**15):015d}e{rng.randint(-4960, 4960)}"
    if rng.random() < 0.25 and not text.startswith("-"):
        text = "-" + text
    return text


def field_text(rng, separator):
    if rng.random() < 0.015:
        return rng.choice(JUNK)
    text = number(rng)
    # Typed with the separator in force, or now and then with the wrong one.
    if rng.random() < 0.99:
        text = text.replace(".", separator)
    return text


def script(rng, commands):
    lines = []
    separator = "."
    while len(lines) < commands:
        roll = rng.random()
        if roll < 0.04:
            separator = rng.choice(SEPARATORS)
            lines.append(f"separator {separator}")
            continue
        fields, button, labels = rng.choice(PAGES)
        for field in fields:
            if field == "Edit24":
                # Empty selects the first page's inductance branch.
                if rng.random() < 0.5:
                    lines.append("type Edit24 " + ("" if rng.random() < 0.6 else "1"))
            elif rng.random() < 0.85:
                lines.append(f"type {field} {field_text(rng, separator)}")
        lines.append(f"click {button}")
        if button == "Button1" and rng.random() < 0.5:
            lines.append(f"click {rng.choice(['Button3', 'Button4'])}")
        for label in labels:
            lines.append(f"print Label{label}")
        lines.append("print StoredInductance")
    lines.extend(f"print {name}" for name in ALL_PRINTS)
    return "\n".join(lines) + "\n"


def run(driver, path):
    done = subprocess.run(shlex.split(driver) + [path], stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    return done.returncode, done.stdout.decode("utf-8", "replace").split("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--scripts", type=int, default=40)
    parser.add_argument("--commands", type=int, default=400, help="commands per script, about")
    parser.add_argument("--driver", action="append", default=[], help="NAME=COMMAND; the first is the reference")
    parser.add_argument("--write", type=int, metavar="N", help="print N scripts and stop")
    parser.add_argument("--keep", metavar="DIR", help="write each script that differs into DIR")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    if args.write:
        for _ in range(args.write):
            sys.stdout.write(script(rng, args.commands) + "\n")
        return 0
    drivers = [d.split("=", 1) for d in args.driver]
    if len(drivers) < 2 or any(len(d) != 2 for d in drivers):
        parser.error("give two or more --driver NAME=COMMAND")
    lines = {name: 0 for name, _ in drivers}
    seconds = {name: 0.0 for name, _ in drivers}
    differing = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "script.kvx")
        for n in range(args.scripts):
            with open(path, "w", encoding="utf-8") as f:
                f.write(script(rng, args.commands))
            reference = None
            for name, command in drivers:
                start = time.monotonic()
                status, output = run(command, path)
                seconds[name] += time.monotonic() - start
                lines[name] += len(output) - 1
                if reference is None:
                    reference = (drivers[0][0], status, output)
                    continue
                if (status, output) != reference[1:]:
                    differing += 1
                    diffs = [i for i in range(max(len(output), len(reference[2])))
                             if i >= len(output) or i >= len(reference[2]) or output[i] != reference[2][i]]
                    print(f"script {n} (seed {args.seed}): {name} differs from {reference[0]}"
                          f" (status {status} against {reference[1]}), {len(diffs)} lines")
                    for i in diffs[:5]:
                        theirs = output[i] if i < len(output) else "<none>"
                        ours = reference[2][i] if i < len(reference[2]) else "<none>"
                        print(f"  line {i + 1}: {reference[0]}: {ours}\n  {' ' * len(str(i + 1))}       {name}: {theirs}")
                    if args.keep:
                        os.makedirs(args.keep, exist_ok=True)
                        kept = os.path.join(args.keep, f"seed{args.seed}-script{n}.kvx")
                        with open(path, encoding="utf-8") as f, open(kept, "w", encoding="utf-8") as keep:
                            keep.write(f.read())
                        print(f"  kept as {kept}")
    for name, _ in drivers:
        print(f"{name}: {args.scripts} scripts, {lines[name]} lines, {seconds[name]:.1f} s")
    print("differing scripts:", differing)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())

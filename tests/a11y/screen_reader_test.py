#!/usr/bin/python3
"""The calculator as a screen reader meets it.

Starts the real program and reads it from outside over the desktop's
accessibility bus (AT-SPI) with pyatspi, the way Orca does: the names of the
edit boxes on every page, a calculation typed and pressed through the
accessible interfaces, the focus as Tab walks the window, and the texts of the
About box, the message box and the error box.

Needs an X display, a D-Bus session bus and xdotool; run_screen_reader_test.sh
provides the first two.  Prints one line per check and a closing
"N passed, N failed"; the exit status is 0 only when nothing failed.

    screen_reader_test.py PROGRAM [--walk FILE]

With --walk the whole accessible tree of the main window (roles, names,
descriptions, states, label relations) is written to FILE first.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

MAIN_TITLE = "Расчеты контурных катушек"
CALCULATE = "Выполнить расчет"

# What a screen reader calls each edit box, page by page: its caption without
# the blanks it ends in.  Edit24's caption is empty at start; the box has the
# caption's first text as its name meanwhile.
PAGES = [
    ("Индуктивность", ["Введите необходимую частоту, МГц", "Введите величину емкости, пф",
                       "Индуктивность катушки, мкГн"]),
    ("Катушка 1", ["Величина индуктивности,  мкГн", "Диаметр катушки, мм", "Длина намотки,  мм"]),
    ("Катушка 2", ["Введите индуктивность, мкГн", "Диаметр каркаса катушки, мм", "Размер между щечками,  мм",
                   "Примерная толщина намотки, мм"]),
    ("Катушка 3", ["Индуктивность  (с учетом сердечника), мкГн", "Внешний диаметр кольца, мм",
                   "Внутренний диаметр кольца,  мм", "Толщина кольца,  мм", "Магнитная проницаемость"]),
    ("Катушка 4", ["Число витков на катушке,  штук", "Внешний диаметр кольца,  мм", "Внутренний диаметр кольца,  мм",
                   "Толщина кольца,  мм", "Магнитная прницаемость"]),
    ("Конденсатор", ["Min емкость КПЕ С1, пф", "Max емкость КПЕ С1, пф", "Емкость конденсатора С2,  пф",
                     "Емкосто конденсатора С3,  пф"]),
]
FREQUENCY, CAPACITANCE, INDUCTANCE = PAGES[0][1]

# Tab from the tab row through page 1 and back round to it, as (role, name).
TAB_WALK = [
    ("text", FREQUENCY),
    ("text", CAPACITANCE),
    ("push button", CALCULATE),
    ("push button", "Выход"),
    ("push button", "Да"),
    ("push button", "Нет"),
    ("text", INDUCTANCE),
    ("push button", "Выход"),
    ("push button", "About"),
    # Qt reports the tab row itself, named after the page shown.
    ("page tab list", "Индуктивность"),
]

INDUCTANCE_RESULT = "Величина индуктивности = 5.0151  мкГн"
MISSING_FREQUENCY = "Введите недостающую величину - частоту"
NOT_A_NUMBER = "'abc' is not a valid floating point value."
ABOUT_TEXTS = ["Программа ", "KORVELIX", "Для расчета элементов", "колебательного контура"]

WINDOW_TIMEOUT = 30.0  # seconds for a window, a box or an event to come


class Failed(Exception):
    pass


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def run(self, title, check):
        try:
            detail = check()
        except Failed as failure:
            self.failed += 1
            print(f"FAIL  {title}: {failure}", flush=True)
            return False
        except GLib.Error as error:
            self.failed += 1
            print(f"FAIL  {title}: accessibility bus error: {error.message}", flush=True)
            return False
        except Exception as error:  # a fault of the check itself still leaves the others to run
            self.failed += 1
            print(f"FAIL  {title}: {type(error).__name__}: {error}", flush=True)
            return False
        self.passed += 1
        print(f"ok    {title}" + (f": {detail}" if detail else ""), flush=True)
        return True


def expect(condition, message):
    if not condition:
        raise Failed(message)


def pump():
    """Delivers what the bus has sent: events, and the updates of libatspi's cache."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=WINDOW_TIMEOUT):
    """Returns the first true result of probe(), pumping events meanwhile.

    A box that is closing can vanish from the bus while the probe walks it;
    that walk is tried again."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        pump()
        try:
            result = probe()
            last_error = None
        except GLib.Error as error:
            result, last_error = None, error.message
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failed(f"no {what} within {timeout:.0f} s" + (f" (last: {last_error})" if last_error else ""))
        time.sleep(0.02)


def states(obj):
    return obj.getState()


def showing(obj):
    return obj is not None and states(obj).contains(pyatspi.STATE_SHOWING)


def descendants(root, predicate):
    found = []
    stack = [root]
    while stack:
        obj = stack.pop()
        if obj is None:
            continue
        if obj is not root and predicate(obj):
            found.append(obj)
        stack.extend(reversed([obj.getChildAtIndex(i) for i in range(obj.childCount)]))
    return found


def find_one(root, role, name, only_showing=True):
    matches = descendants(root, lambda o: o.getRoleName() == role and o.name == name
                          and (not only_showing or showing(o)))
    return matches[0] if matches else None


def labelled_by(obj):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i) for i in range(relation.getNTargets())]
    return []


def do_action(obj, action):
    actions = obj.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    expect(action in names, f"{obj.getRoleName()} {obj.name!r} has no action {action!r}, only {names}")
    actions.doAction(names.index(action))


def describe(obj):
    return f"[{obj.getRoleName()}] {obj.name!r}"


def write_walk(root, path):
    interesting = {"focusable", "focused", "showing", "visible", "enabled", "editable", "modal", "active"}
    with open(path, "w", encoding="utf-8") as out:
        def walk(obj, depth):
            names = [pyatspi.stateToString(s) for s in states(obj).getStates()]
            shown = ",".join(n for n in names if n in interesting)
            line = f"{'  ' * depth}[{obj.getRoleName()}] {obj.name!r}"
            if obj.description:
                line += f" description={obj.description!r}"
            line += f" <{shown}>"
            for relation in obj.getRelationSet():
                nick = relation.getRelationType().value_nick
                if nick in ("labelled-by", "label-for"):
                    line += f" {nick}={relation.getTarget(0).name!r}"
            out.write(line + "\n")
            for i in range(obj.childCount):
                walk(obj.getChildAtIndex(i), depth + 1)
        walk(root, 0)


class Program:
    """The calculator, started for the test and ended with it."""

    def __init__(self, path, log_dir):
        self.log = open(os.path.join(log_dir, "program.log"), "w")
        self.process = subprocess.Popen([path], stdout=self.log, stderr=subprocess.STDOUT)
        self.app = None

    def running(self):
        return self.process.poll() is None

    def status(self):
        return self.process.returncode

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        self.app.clear_cache()
        # A window closing meanwhile leaves a hole.
        windows = (self.app.getChildAtIndex(i) for i in range(self.app.childCount))
        return [window for window in windows if window is not None]

    def end(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


class FocusLog:
    """Every control that reports gaining the keyboard focus."""

    def __init__(self):
        self.gained = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:focused")

    def on_event(self, event):
        if event.detail1 == 1:
            self.gained.append((event.source.getRoleName(), event.source.name, event.source))


class NameLog:
    """Every new name announced, as a screen reader hears of changed texts."""

    def __init__(self):
        self.names = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:property-change:accessible-name")

    def on_event(self, event):
        # Qt sends the object, not the new name, along with the event.
        self.names.append((event.source.getRoleName(), event.source.name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--walk", help="write the accessible tree of the main window to this file")
    args = parser.parse_args()

    # Stopped from outside (a test timeout), still end the program.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    checks = Checks()
    focus = FocusLog()
    announced = NameLog()
    log_dir = tempfile.mkdtemp(prefix="korvelix-a11y-")
    program = Program(args.program, log_dir)
    try:
        run_checks(checks, program, focus, announced, args.walk)
    finally:
        program.end()
    with open(os.path.join(log_dir, "program.log")) as log:
        text = log.read().strip()
    shutil.rmtree(log_dir)
    if text:
        print("program output:\n" + text)
    print(f"{checks.passed} passed, {checks.failed} failed", flush=True)
    return 0 if checks.failed == 0 and checks.passed > 0 else 1


def run_checks(checks, program, focus, announced, walk_file):
    state = {}

    def main_window():
        def probe():
            program.app = program.app or program.find_app()
            if program.app is None:
                return None
            return next((w for w in program.windows() if w.name == MAIN_TITLE and showing(w)), None)
        state["main"] = wait_for(f"window {MAIN_TITLE!r} on the accessibility bus", probe)
        expect(state["main"].getRoleName() == "frame",
               f"the main window is a {state['main'].getRoleName()!r}, not a frame")
        if walk_file:
            write_walk(state["main"], walk_file)
        return describe(state["main"])

    if not checks.run("the main window is on the accessibility bus", main_window):
        return
    main = state["main"]

    def tab(caption):
        tabs = descendants(main, lambda o: o.getRoleName() == "page tab" and o.name == caption)
        expect(len(tabs) == 1, f"{len(tabs)} page tabs named {caption!r}")
        return tabs[0]

    def page(caption):
        pages = descendants(main, lambda o: o.getRoleName() == "filler" and o.name == caption)
        expect(len(pages) == 1, f"{len(pages)} pages named {caption!r}")
        return pages[0]

    def select_page(caption):
        do_action(tab(caption), "Press")
        return wait_for(f"page {caption!r} shown", lambda: showing(page(caption)) and page(caption))

    def edit(name):
        box = find_one(main, "text", name)
        expect(box is not None, f"no edit box named {name!r} on the page shown")
        return box

    def set_text(name, text):
        expect(edit(name).queryEditableText().setTextContents(text), f"{name!r} refused the text {text!r}")

    def press_calculate():
        button = find_one(main, "push button", CALCULATE)
        expect(button is not None, "no calculate button shown")
        do_action(button, "Press")

    for caption, expected in PAGES:
        def edits_named(caption=caption, expected=expected):
            shown = select_page(caption)
            boxes = descendants(shown, lambda o: o.getRoleName() == "text")
            names = sorted(box.name for box in boxes)
            expect(names == sorted(expected), f"edit boxes named {names}, expected {sorted(expected)}")
            for box in boxes:
                expect(showing(box), f"edit box {box.name!r} is not showing")
                labels = labelled_by(box)
                expect(len(labels) == 1, f"edit box {box.name!r} has {len(labels)} labels")
                caption_text = labels[0].name.rstrip(" :")
                # Edit24's caption is empty until a capacitance is computed.
                expect(caption_text in (box.name, ""),
                       f"edit box {box.name!r} is labelled by {labels[0].name!r}")
            return ", ".join(repr(n) for n in names)
        checks.run(f"page {caption!r}: every edit box named by its caption", edits_named)

    def calculation():
        select_page(PAGES[0][0])
        set_text(FREQUENCY, "7.1")
        set_text(CAPACITANCE, "100")
        press_calculate()
        result = wait_for(f"label {INDUCTANCE_RESULT!r}", lambda: find_one(main, "label", INDUCTANCE_RESULT))
        wait_for("the new result announced",
                 lambda: ("label", INDUCTANCE_RESULT) in announced.names)
        stored = edit(INDUCTANCE).queryText()
        text = stored.getText(0, stored.characterCount)
        expect(text == "5.01507616043091", f"the inductance box reads {text!r}")
        return f"{describe(result)}, inductance box {text!r}"
    checks.run("typed and pressed through the accessible interfaces, the result is read", calculation)

    def tab_walk():
        ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.process.pid)],
                             capture_output=True, text=True, timeout=WINDOW_TIMEOUT).stdout.split()
        expect(ids, "no X window of the program")
        subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=True, timeout=WINDOW_TIMEOUT)
        select_page(PAGES[0][0])
        start = wait_for("the focus on the tab row",
                         lambda: states(tab(PAGES[0][0])).contains(pyatspi.STATE_FOCUSED))
        expect(start, "the tab row has no focus")
        walked = []
        for role, name in TAB_WALK:
            focus.gained.clear()
            subprocess.run(["xdotool", "key", "Tab"], check=True, timeout=WINDOW_TIMEOUT)
            wait_for(f"a focus event after Tab (expected {role} {name!r})", lambda: focus.gained)
            got_role, got_name, source = focus.gained[-1]
            walked.append(f"{got_role} {got_name!r}")
            expect((got_role, got_name) == (role, name),
                   f"Tab gave the focus to {got_role} {got_name!r}, expected {role} {name!r}; walked {walked}")
            expect(states(source).contains(pyatspi.STATE_FOCUSED), f"{got_role} {got_name!r} is not in focused state")
        return " -> ".join(walked)
    checks.run("Tab moves the focus and each control reports it", tab_walk)

    def box(open_box, texts, pictures=()):
        """A box opened by open_box() shows `texts` as labels; its OK closes it."""
        def showing_box():
            if not program.running():
                raise Failed(f"the program ended with status {program.status()}")
            for window in program.windows():
                if window.name != MAIN_TITLE and showing(window) and all(find_one(window, "label", t) for t in texts):
                    return window
            return None
        open_box()
        window = wait_for(f"a box showing {texts}", showing_box)
        title = f"[{window.getRoleName()}] {window.name!r}"
        for name in pictures:
            expect(find_one(window, "image", name) is not None, f"no picture named {name!r} in the box")
        ok = find_one(window, "push button", "OK")
        expect(ok is not None, "the box has no OK button")
        do_action(ok, "Press")
        wait_for("the box closed", lambda: showing_box() is None)
        return f"{title}: " + ", ".join(repr(t) for t in texts)

    def about():
        button = find_one(main, "push button", "About")
        expect(button is not None, "no About button")
        return box(lambda: do_action(button, "Press"), ABOUT_TEXTS, ["Декоративный рисунок"])
    checks.run("the About box's texts and picture are read", about)

    def message_box():
        set_text(FREQUENCY, "")
        return box(press_calculate, [MISSING_FREQUENCY])
    checks.run("the message box for a missing frequency is read", message_box)

    def error_box():
        set_text(FREQUENCY, "abc")
        set_text(CAPACITANCE, "100")
        return box(press_calculate, [NOT_A_NUMBER])
    checks.run("the error box for a text that is no number is read", error_box)

    def exit_button():
        expect(program.running(), f"the program ended before, with status {program.status()}")
        buttons = [b for b in descendants(main, lambda o: o.getRoleName() == "push button" and o.name == "Выход")
                   if showing(b)]
        expect(len(buttons) == 2, f"{len(buttons)} exit buttons shown")
        do_action(buttons[-1], "Press")
        status = wait_for("the program to end", lambda: not program.running() and ("status", program.status()))
        expect(status[1] == 0, f"the program ended with status {status[1]}")
        return "status 0"
    checks.run("the exit button pressed through its action ends the program", exit_button)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Reads the running program through AT-SPI, as a screen reader does, and works it with the keyboard.

Finds the window of the return, walks its accessible tree and checks: every control a user works has
a name (a list by the label that names it), no two controls of a page share one, a sample of fields
found by name shows the values `fti show` reads from the file, a computed line is read-only and an
entry is editable. Then, with the keyboard alone, types an amount, hears the changed count of errors
and warnings, saves, reads a computed line in Reading Mode and prints, hearing each outcome, and reads
the saved file back.

Run by atspi_window.sh, in a session with the AT-SPI registry and the program already started.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WORKS = {"text", "push button", "check box", "combo box", "link", "radio button", "spin button",
         "table", "tree table", "page tab"}


def fail(message):
    subprocess.run(["import", "-window", "root", "/tmp/atspi_failure.png"], check=False)
    sys.exit(f"atspi_read: {message} (the screen is in /tmp/atspi_failure.png)")


def wait_for(what, condition, seconds=60):
    """Handles AT-SPI's events until condition() gives something, or fails after seconds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    fail(f"waited {seconds} s for {what}")


def states(acc):
    return acc.get_state_set()


def has(acc, state):
    return states(acc).contains(state)


def text_of(acc):
    count = Atspi.Text.get_character_count(acc)
    return Atspi.Text.get_text(acc, 0, count)


def spoken_name(acc):
    """What a screen reader calls the object: a list by the label that names it."""
    if acc.get_role_name() == "combo box":
        for relation in acc.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                for i in range(relation.get_n_targets()):
                    name = relation.get_target(i).get_name()
                    if name:
                        return name
        return ""
    return acc.get_name()


def walk(acc, visit, page=None, depth=0):
    """Every object under acc, with the page (the tab's scroll area) it is on."""
    role = acc.get_role_name()
    visit(acc, role, page)
    if depth > 60:
        return
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is None:
            continue
        child_page = page
        if page is None and child.get_role_name() == "filler" and child.get_name() in PAGES:
            child_page = child.get_name()
        walk(child, visit, child_page, depth + 1)


PAGES = {"Bal Sheet", "Schedule BCD", "200", "Schedule A", "Min Max", "200F"}


def find_window(application):
    for i in range(application.get_child_count()):
        frame = application.get_child_at_index(i)
        if frame is not None and "acme.fti" in (frame.get_name() or ""):
            return frame
    return None


def find_application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == "quorvex":
            return application
    return None


def amount(value):
    """A four-decimal amount of `fti show` as an entry field shows it: 185,420.17."""
    return f"{float(value):,.2f}"


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fti", required=True)
    parser.add_argument("--return", dest="return_file", required=True)
    parser.add_argument("--opened", required=True)
    args = parser.parse_args()

    def show():
        out = subprocess.run([args.fti, "show", args.return_file], check=True, capture_output=True, text=True)
        return json.loads(out.stdout)["record"]

    record = show()
    Atspi.init()

    # What the program announces (the name of its notification, as it changes) and where the focus
    # goes, as a screen reader hears them.
    announced = []
    focused = []

    def on_event(event):
        try:
            if event.type.startswith("object:state-changed:focused"):
                if event.detail1:
                    focused.append(event.source.get_name())
            elif event.source.get_role_name() == "notification":
                announced.append(event.source.get_name())
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_event)
    events = ["object:property-change:accessible-name", "object:state-changed:focused"]

    def listen():
        for event in events:
            listener.register(event)

    listen()
    application = wait_for("the program on the accessibility bus", find_application)
    window = wait_for("the window of acme.fti", lambda: find_window(application))
    # Once more now that the program is up, so that it hears of the listener whenever it asked.
    for event in events:
        listener.deregister(event)
    listen()

    # 1. The tree: names, their uniqueness on a page, and the objects found by name.
    by_name = {}
    unnamed = []
    seen = {}
    repeated = []

    def visit(acc, role, page):
        if role not in WORKS or not has(acc, Atspi.StateType.FOCUSABLE):
            return
        name = spoken_name(acc)
        if not name.strip():
            unnamed.append(f"{role} on {page}")
            return
        by_name.setdefault(name, acc)
        if page is not None:
            if (page, name) in seen:
                repeated.append(f"{name} on {page}")
            seen[(page, name)] = acc

    walk(window, visit)
    if unnamed:
        fail(f"controls without a name: {unnamed}")
    if repeated:
        fail(f"names given twice on a page: {repeated}")
    on_pages = len(seen)
    if on_pages < 200:
        fail(f"only {on_pages} named controls found on the pages")

    def find(name, role):
        acc = by_name.get(name)
        if acc is None:
            fail(f"no control named {name!r}")
        if acc.get_role_name() != role:
            fail(f"{name!r} is a {acc.get_role_name()}, not a {role}")
        return acc

    cash_a = find("Balance sheet, line 1, Cash, column A, total everywhere", "text")
    cash_b = find("Balance sheet, line 1, Cash, column B, total in Oklahoma", "text")
    tax = find("Form 200, line 12, franchise tax", "text")
    president = find("Schedule A, president, name", "text")
    oklahoma = find("Form 200, item D, Oklahoma corporation", "check box")
    tax_year = find("Form 200, item I, tax year, 200 tab", "combo box")
    find("Add more subsidiaries beyond the page, Schedule C", "link")
    fee = "Remove" if float(record["F200Line13"]) != 0 else "Add"
    find(f"{fee} the $100 registered agent fee on line 13", "push button")

    checks = [
        (text_of(cash_a), amount(record["Bs1a"]), "cash, column A"),
        (text_of(president), record["SchedAPresName"], "the president's name"),
        (tax_year.get_name(), record["TaxYear"], "the tax year"),
        (has(oklahoma, Atspi.StateType.CHECKED), record["IncOklahoma"] == "Y", "item D"),
        (re.sub(r"\D", "", text_of(tax)), re.sub(r"\D", "", amount(record["F200Line12"])), "line 12"),
        (has(tax, Atspi.StateType.READ_ONLY), True, "line 12 read-only"),
        (has(cash_a, Atspi.StateType.READ_ONLY), False, "cash read-only"),
        (has(cash_a, Atspi.StateType.EDITABLE), True, "cash editable"),
        ("Read-only" in tax.get_description(), True, "line 12 described as read-only"),
    ]
    for got, wanted, what in checks:
        if got != wanted:
            fail(f"{what}: {got!r} where {wanted!r} was wanted")
    print(f"atspi_read: {on_pages} controls named on the pages; the sample reads as the file")

    # 2. With the keyboard alone: an amount typed, the count of findings heard.
    frame_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "acme.fti"],
                              check=True, capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", frame_id], check=True)
    if not Atspi.Component.grab_focus(cash_b):
        fail("cash, column B, does not take the focus")
    wait_for("the focus on cash, column B, heard", lambda: cash_b.get_name() in focused)
    key("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "20", "999999999"], check=True)
    key("Tab")
    count = re.compile(r"^(No errors or warnings|\d+ errors?(, \d+ warnings?)?|\d+ warnings?)$")
    heard = wait_for("the count of errors and warnings", lambda: [a for a in announced if count.match(a)])
    if text_of(cash_b) != "999,999,999.00":
        fail(f"cash, column B, shows {text_of(cash_b)!r}")

    # 3. Saved, and heard so.
    key("ctrl+s")
    wait_for("the save announced", lambda: "Saved acme.fti" in announced)
    if show()["Bs1b"] != "999999999.0000":
        fail(f"the saved file holds {show()['Bs1b']} as cash, column B")

    # 4. Reading Mode: Tab stops at a computed line, heard as a read-only field.
    key("ctrl+shift+r")
    wait_for("Reading Mode announced", lambda: [a for a in announced if a.startswith("Reading Mode on")])
    line_4 = find("Balance sheet, line 4, Government obligations and other bonds, column B, total in Oklahoma", "text")
    line_5 = find("Balance sheet, line 5, Other current assets, column A, total everywhere", "text")
    if not Atspi.Component.grab_focus(line_4):
        fail("line 4, column B, does not take the focus")
    wait_for("the focus on line 4, column B, heard", lambda: line_4.get_name() in focused)
    key("Tab")
    wait_for("Tab to the computed line 5 heard", lambda: focused[-1] == line_5.get_name())
    if not has(line_5, Atspi.StateType.READ_ONLY):
        fail("line 5 is not read-only")

    # 5. Printed from the File menu (Alt+F, P), heard so, and the PDF handed to the viewer.
    key("alt+f")
    key("p")
    printed = wait_for("the print announced", lambda: [a for a in announced if a.startswith("Printed acme.pdf")])
    def opened_pdf():
        if not os.path.exists(args.opened):
            return ""
        with open(args.opened, encoding="utf-8") as f:
            return f.read().strip()

    opened = wait_for("the PDF handed to the viewer", opened_pdf)
    if not opened.endswith("acme.pdf"):
        fail(f"the viewer was given {opened!r}")
    print(f"atspi_read: heard {heard[-1]!r}, 'Saved acme.fti', Tab to line 5 in Reading Mode and {printed[-1]!r}")


if __name__ == "__main__":
    main()

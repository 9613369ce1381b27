#!/usr/bin/python3
"""The program as a screen reader reads it through AT-SPI, run by screen_reader.sh against the program it started.

Every form is opened by pressing buttons through AT-SPI, as a screen reader's user presses them, and every name read
on it is looked at: none may have blanks at its ends or runs of blanks (the blanks that line a caption or a figure
up on screen). The growth form's boxes and the lines inside them must be labelled by the labels that name them, and
those labels be label for them; option buttons must be children of their group, named by its caption; the growth
form's empty grid must say so in its first cell; the cells and titles of the growth form's result and of the entry
form's records must read their names through their text interfaces, as a reader's caret reads them, and a cell of a
row that a shorter result takes away must be gone; the averages sheet's figures must be reached by Tab, each
labelled by the caption on its left. Keys go to the program through xdotool.
Everything waits for what it checks; a wait that runs out is a failure.
"""

import itertools
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

APPLICATION = "Zelvora 95"
WAIT_SECONDS = 10
# A table is looked at in its first cells only: the rest say nothing new, and there are hundreds.
TABLE_CELLS = 40

faults = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait(what, find, seconds=WAIT_SECONDS):
    """The first true answer of find(), asked until it gives one; a failure naming what was waited for otherwise."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except gi.repository.GLib.GError:
            found = None  # an object that went while it was asked about
        if found:
            return found
        if time.monotonic() > deadline:
            try:
                shown = ", ".join("%s '%s'" % (w.getRoleName(), w.name) for w in windows())
            except gi.repository.GLib.GError:
                shown = "?"
            fail("waited %d s for %s (on screen: %s)" % (seconds, what, shown))
        time.sleep(0.05)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            # The program's states and names change under the test: every question goes to the program itself.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def windows():
    """The program's windows on screen."""
    app = application()
    return [w for w in app if w is not None and showing(w)] if app else []


def children(accessible):
    count = accessible.childCount
    if "Table" in accessible.get_interfaces():
        count = min(count, TABLE_CELLS)
    return [c for c in (accessible.getChildAtIndex(i) for i in range(count)) if c is not None]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def named(window, role, name):
    for accessible in descendants(window):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    return None


def press(window, name):
    """Presses the button called name on the window, as a screen reader's user does."""
    button = wait("a button '%s' on '%s'" % (name, window.name), lambda: named(window, pyatspi.ROLE_PUSH_BUTTON, name))
    actions = button.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == "press":
            actions.doAction(i)
            return
    fail("the button '%s' cannot be pressed" % name)


def opened_by(window, name):
    """Presses the button and gives the window it brings on screen."""
    before = windows()
    press(window, name)
    return wait("a window opened by '%s'" % name, lambda: next((w for w in windows() if w not in before), None))


def leave(window, name):
    """Presses the button that leaves the window and waits until it is gone."""
    press(window, name)
    wait("'%s' to close" % window.name, lambda: window not in windows())


def check_names(window):
    """Every name on the window as a screen reader reads it, without padding."""
    for accessible in [window] + list(descendants(window)):
        name = accessible.name or ""
        if name != " ".join(name.split()):
            faults.append("%s: %s named %r" % (window.name, accessible.getRoleName(), name))


def relation_targets(accessible, kind):
    targets = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == kind:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def check_labelled(window):
    """Each list box of the growth form and the line inside it are labelled by the label that names them."""
    boxes = [a for a in descendants(window) if a.getRole() == pyatspi.ROLE_COMBO_BOX]
    if len(boxes) != 6:
        fail("the growth form shows %d list boxes" % len(boxes))
    for box in boxes:
        lines = [c for c in children(box) if c.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
        for accessible in [box] + lines:
            labels = relation_targets(accessible, pyatspi.RELATION_LABELLED_BY)
            if len(labels) != 1 or labels[0].getRole() != pyatspi.ROLE_LABEL or labels[0].name != box.name:
                faults.append("growth form: %s '%s' is labelled by %s" %
                              (accessible.getRoleName(), box.name, [(a.getRoleName(), a.name) for a in labels]))
                continue
            if accessible not in relation_targets(labels[0], pyatspi.RELATION_LABEL_FOR):
                faults.append("growth form: the label '%s' is not label for its %s" % (box.name, accessible.getRoleName()))
        if not lines:
            faults.append("growth form: the list box '%s' shows no line" % box.name)


def check_grouped(window, group):
    """The option buttons of the window are children of their group, named by its caption."""
    options = [a for a in descendants(window) if a.getRole() == pyatspi.ROLE_RADIO_BUTTON]
    parents = set((o.parent.getRoleName(), o.parent.name) for o in options)
    if not options or parents != {("panel", group)}:
        faults.append("%s: the options %s stand in %s" % (window.name, [o.name for o in options], parents))


def the_table(window):
    tables = [a for a in descendants(window) if "Table" in a.get_interfaces()]
    if len(tables) != 1:
        fail("%s shows %d tables" % (window.name, len(tables)))
    return tables[0]


def first_cell(window):
    return the_table(window).queryTable().getAccessibleAt(0, 0)


def check_cell_texts(window, first):
    """The titles and the first rows of the window's table read through their text interfaces what they are named,
    as a reader's caret reads them; the first cell reads first."""
    table = the_table(window)
    cells = [c for c in children(table) if c.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER]
    grid = table.queryTable()
    cells += [grid.getAccessibleAt(row, col) for row in range(min(grid.nRows, 3)) for col in range(grid.nColumns)]
    for cell in cells:
        if "Text" not in cell.get_interfaces():
            faults.append("%s: the %s '%s' has no text interface" % (window.name, cell.getRoleName(), cell.name))
            continue
        text = cell.queryText().getText(0, -1)
        if text != cell.name:
            faults.append("%s: the %s '%s' reads %r as its text" % (window.name, cell.getRoleName(), cell.name, text))
    if grid.getAccessibleAt(0, 0).name != first:
        faults.append("%s: the first cell is %r, not %r" % (window.name, grid.getAccessibleAt(0, 0).name, first))


def check_shorter_result(growth):
    """The result calculated again over fewer years: a cell of a row that went is gone with its row (a reader finds
    it defunct), and the cells that stay read their texts."""
    grid = the_table(growth).queryTable()
    rows = grid.nRows
    gone = grid.getAccessibleAt(rows - 1, 0)
    term = next((a for a in descendants(growth)
                 if a.getRole() == pyatspi.ROLE_COMBO_BOX and a.name == "Time in Years."), None)
    line = next((c for c in children(term) if "EditableText" in c.get_interfaces()), None) if term else None
    if line is None:
        fail("the growth form's term has no line to type into")
    # The box takes its figure when it loses the focus, as after the user's typing.
    line.queryComponent().grabFocus()
    wait("the focus in the term's line", lambda: line.getState().contains(pyatspi.STATE_FOCUSED))
    line.queryEditableText().setTextContents("5")
    key("Tab")
    wait("the focus to leave the term's line", lambda: not line.getState().contains(pyatspi.STATE_FOCUSED))
    press(growth, "Calculate")
    wait("the shorter result in the growth form's grid", lambda: grid.nRows < rows)
    if not gone.getState().contains(pyatspi.STATE_DEFUNCT):
        faults.append("growth form: a cell of a row that went is still there, as %s %r" %
                      (gone.getRoleName(), gone.name))
    check_cell_texts(growth, "1")


def focused(window):
    """What has the focus on the window: a control of the form itself, as a rule, else one further inside."""
    inside = children(window)
    for accessible in itertools.chain(inside, (a for child in inside for a in descendants(child))):
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible
    return None


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def check_sheet_by_tab(sheet):
    """Tab goes from the buttons and the check box through the figures and round again; each figure is labelled by
    its caption, and the caption is label for it."""
    start = wait("the focus on the sheet's exit button", lambda: focused(sheet))
    if start.name != "Exit to Menu":
        fail("the sheet opens with the focus on %s '%s'" % (start.getRoleName(), start.name))
    stops = []
    now = start
    for _ in range(60):
        before = now
        key("Tab")
        now = wait("the focus to move on from '%s'" % before.name,
                   lambda: (lambda f: f if f is not None and f != before else None)(focused(sheet)))
        if now == start:
            break
        stops.append(now)
    else:
        fail("Tab did not come round to the exit button")
    figures = [s for s in stops if s.getRole() == pyatspi.ROLE_LABEL]
    read = []
    for figure in figures:
        captions = relation_targets(figure, pyatspi.RELATION_LABELLED_BY)
        if len(captions) != 1 or not captions[0].name:
            faults.append("sheet: the figure '%s' is labelled by %s" % (figure.name, [c.name for c in captions]))
            continue
        if figure not in relation_targets(captions[0], pyatspi.RELATION_LABEL_FOR):
            faults.append("sheet: the caption '%s' is not label for its figure" % captions[0].name)
        read.append((captions[0].name, figure.name))
    # The sample's newest values are 13.26 and 13.46; it has five years of earnings, so every figure shows.
    if len(read) != 23 or read[0] != ("2 Weeks", "13.36") or read[8][0] != "Market Direction" or \
            read[8][1] not in ("Upswing", "Downswing", "Sideways"):
        faults.append("sheet: Tab read %s" % read)
    if [s.name for s in stops if s.getRole() != pyatspi.ROLE_LABEL] != \
            ["To Printer", "Database", "Show Graph", "Change to Data Values"]:
        faults.append("sheet: Tab went through %s" % [(s.getRoleName(), s.name) for s in stops])


def type_into_file_dialog(name):
    """The file dialog of "Open a File from Disk": the name typed into it, as the user types it."""
    dialog = wait("the file dialog", lambda: next((w for w in windows() if w.name == "Open"), None))
    wait("the focus in the file dialog", lambda: focused(dialog))
    subprocess.run(["xdotool", "type", "--delay", "20", name], check=True)
    key("Return")


def main():
    wait("the program on the accessibility bus", application)
    menu = wait("the main menu", lambda: next((w for w in windows() if w.getRole() == pyatspi.ROLE_DIALOG), None))
    for window in windows():
        check_names(window)

    growth = opened_by(menu, "Planning your Investment")
    check_labelled(growth)
    cell = first_cell(growth)
    if cell is None or cell.name != "The table is empty" or "Text" not in cell.get_interfaces() or \
            cell.queryText().getText(0, -1) != cell.name:
        faults.append("growth form: the empty grid's first cell reads %r" % (cell.name if cell else None))
    # The year helper first: coming back from it clears the result.
    year = opened_by(growth, "Year")
    check_names(year)
    check_grouped(year, "Invested")
    leave(year, "Exit")
    press(growth, "Calculate")
    wait("the result in the growth form's grid", lambda: first_cell(growth).name == "1")
    check_names(growth)
    check_cell_texts(growth, "1")
    check_shorter_result(growth)
    charts = opened_by(growth, "Show Graph")
    check_names(charts)
    leave(charts, "Exit to Menu")
    wait("the growth form again", lambda: growth in windows())
    leave(growth, "Exit to Menu")
    groups = {"Planning your Retirement": "Withdrawal choices", "Personalize Settings": "Change Printer Font"}
    for calculator in ["Investment Comparisons", "Planning your Retirement", "Planning your 401(k)",
                       "Amount of Capital Required", "Find Annual Compound Growth", "Personalize Settings"]:
        form = opened_by(menu, calculator)
        check_names(form)
        if calculator in groups:
            check_grouped(form, groups[calculator])
        leave(form, "Exit to Menu")

    database = opened_by(menu, "Zelvora Menu")
    check_names(database)
    # A price history of columns the program does not know: the columns form asks, and is cancelled.
    press(database, "Open a File from Disk")
    folders = wait("the file dialog's form", lambda: next((w for w in windows() if w.name == "Directories - Folders"),
                                                          None))
    check_names(folders)
    type_into_file_dialog("Unknown.csv")
    columns = wait("the columns form", lambda: next((w for w in windows() if w.name == "Columns of the Price History"),
                                                    None))
    check_names(columns)
    leave(columns, "Cancel")
    # Nothing was imported: the entry form of an empty database, and back to the menu.
    empty = wait("the entry form", lambda: next((w for w in windows() if w.name == "Entry Form for Database"), None))
    leave(empty, "Exit to Menu")
    wait("the database menu again", lambda: database in windows())
    press(database, "Open a File from Disk")
    type_into_file_dialog("Sample.zlv")
    entry = wait("the entry form", lambda: next((w for w in windows() if w.name == "Entry Form for Database"), None))
    check_names(entry)
    check_cell_texts(entry, "1")
    prompt = opened_by(entry, "Correct Record")
    check_names(prompt)
    leave(prompt, "Cancel")
    sheet = opened_by(entry, "Ratios")
    check_sheet_by_tab(sheet)
    check_names(sheet)
    chart = opened_by(sheet, "Show Graph")
    check_names(chart)
    leave(chart, "Exit")
    wait("the sheet again", lambda: sheet in windows())

    if faults:
        for fault in faults:
            print("FAIL: " + fault, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

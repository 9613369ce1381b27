#!/usr/bin/python3
"""The program on GNOME's compositor alone, driven by real keys.

Run inside a private D-Bus session (dbus-run-session) with XDG_RUNTIME_DIR, HOME and XDG_CONFIG_HOME private to the
test, and no DISPLAY: starts mutter headless on Wayland alone (no X server), takes a keyboard of its own through
mutter's remote-desktop session, starts the program on that Wayland display and walks its forms by keys. What each
key did is read from the program's accessibility tree (AT-SPI): which top-level windows show, which forms show
inside the background's window and which of them holds the keyboard. Every step waits for what it checks.

    gnome_wayland.py PROGRAM SAMPLE LOG_FOLDER

Exits 0 when the walk went as it should, 1 with the reason (and the tree last seen) otherwise, 2 when mutter could
not start.
"""

import os
import subprocess
import sys
import time

import dbus

ATSPI_ACCESSIBLE = "org.a11y.atspi.Accessible"
ATSPI_COMPONENT = "org.a11y.atspi.Component"
STATE_ACTIVE, STATE_FOCUSED, STATE_SHOWING = 1, 12, 25
COORDS_SCREEN = 0
REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
KEY_ALT, KEY_SUPER, KEY_SHIFT = 0xFFE9, 0xFFEB, 0xFFE1
KEY_TAB, KEY_RETURN, KEY_ESCAPE, KEY_F4 = 0xFF09, 0xFF0D, 0xFF1B, 0xFFC1
# The subtrees no check looks into: a grid's cells and the lines of a box.
SKIPPED_ROLES = {"table", "table cell", "text", "list", "list item", "scroll bar"}
WAIT_SECONDS = 20
# A start (of mutter, of the program) may take long on a busy machine, the sanitizer build's most of all.
START_SECONDS = 60
# Where the forms stand, in twips from the shared origin: the main forms where the background stands, the smaller
# ones at places of their own, under a caption bar and border (21 and 3 pixels) drawn inside the window.
MAIN_PLACE = (60, 345, 9480, 6360)
SMALL_PLACES = {"Directories - Folders": (2130, 1770, 5400, 2865),
                "Investments made during each Year": (2940, 2730, 5790, 1950)}


def pixels(twips):
    return int(twips / 15 + 0.5)


def place_in_window(name):
    """Where the form stands in the window: x, y, width, height in pixels."""
    left, top, width, height = SMALL_PLACES.get(name, MAIN_PLACE)
    if name not in SMALL_PLACES:
        return 0, 0, pixels(width), pixels(height)
    return (pixels(left) - pixels(MAIN_PLACE[0]) + 3, pixels(top) - pixels(MAIN_PLACE[1]) + 21, pixels(width),
            pixels(height))


class WalkFailed(Exception):
    pass


def has(states, bit):
    return bool(int(states[bit // 32]) & (1 << (bit % 32)))


class Keyboard:
    """A keyboard of the test's own, on mutter's remote-desktop session."""

    def __init__(self, bus):
        manager = dbus.Interface(bus.get_object(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop"), REMOTE_DESKTOP)
        path = manager.CreateSession()
        self.session = dbus.Interface(bus.get_object(REMOTE_DESKTOP, path), REMOTE_DESKTOP + ".Session")
        self.session.Start()
        # mutter makes the keyboard with its first key: a Shift, so that the seat has it before the program starts.
        self.key(KEY_SHIFT)

    def key(self, keysym, *modifiers):
        for modifier in modifiers:
            self.session.NotifyKeyboardKeysym(dbus.UInt32(modifier), True)
        self.session.NotifyKeyboardKeysym(dbus.UInt32(keysym), True)
        self.session.NotifyKeyboardKeysym(dbus.UInt32(keysym), False)
        for modifier in reversed(modifiers):
            self.session.NotifyKeyboardKeysym(dbus.UInt32(modifier), False)

    def alt(self, letter):
        self.key(ord(letter), KEY_ALT)

    def type(self, text):
        for character in text:
            self.key(ord(character))

    def stop(self):
        try:
            self.session.Stop()
        except dbus.DBusException:
            pass


class Node:
    def __init__(self, bus, name, path):
        self.proxy = bus.get_object(name, path, introspect=False)
        self.accessible = dbus.Interface(self.proxy, ATSPI_ACCESSIBLE)
        self.bus, self.name, self.path = bus, name, path

    def role(self):
        return str(self.accessible.GetRoleName())

    def label(self):
        return str(self.proxy.Get(ATSPI_ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE))

    def states(self):
        return self.accessible.GetState()

    def children(self):
        return [Node(self.bus, str(name), str(path)) for name, path in self.accessible.GetChildren()]

    def extents(self):
        # Qt tells the window's own coordinates wrong; those of the screen are the window's as Qt sees it.
        x, y, width, height = dbus.Interface(self.proxy, ATSPI_COMPONENT).GetExtents(dbus.UInt32(COORDS_SCREEN))
        return int(x), int(y), int(width), int(height)


def focused_in(node, depth=0):
    """The name of the node or descendant that has the keyboard focus (None: none has it)."""
    if has(node.states(), STATE_FOCUSED):
        return node.label()
    if depth > 6 or node.role() in SKIPPED_ROLES:
        return None
    for child in node.children():
        found = focused_in(child, depth + 1)
        if found is not None:
            return found
    return None


class Program:
    """The program's windows as its accessibility tree tells them."""

    def __init__(self, session_bus, pid):
        address = dbus.Interface(session_bus.get_object("org.a11y.Bus", "/org/a11y/bus"), "org.a11y.Bus").GetAddress()
        self.bus = dbus.bus.BusConnection(str(address))
        self.pid = pid
        self.root = None

    def find(self):
        registry = Node(self.bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        daemon = dbus.Interface(self.bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                                "org.freedesktop.DBus")
        for application in registry.children():
            try:
                owner = daemon.GetConnectionUnixProcessID(application.name)
            except dbus.DBusException:
                continue
            if owner == self.pid:
                self.root = application
                return True
        return False

    def look(self):
        """What shows: the top-level windows (role, name, active) and, inside the frame, the forms shown from the
        bottom up, where each stands in it and the one that holds the keyboard."""
        seen = {"windows": [], "forms": [], "front": None, "keyboard": None, "focus": None, "places": {}}
        frame = None
        for window in self.root.children():
            states = window.states()
            if not has(states, STATE_SHOWING):
                continue
            role, name = window.role(), window.label()
            seen["windows"].append((role, name, has(states, STATE_ACTIVE)))
            if role == "frame":
                frame = window
        if frame is None:
            return seen
        fx, fy = frame.extents()[:2]
        for form in frame.children():
            if form.role() != "dialog" or not has(form.states(), STATE_SHOWING):
                continue
            name = form.label()
            seen["forms"].append(name)
            x, y, w, h = form.extents()
            seen["places"][name] = (x - fx, y - fy, w, h)
            focus = focused_in(form)
            if focus is not None:
                seen["keyboard"], seen["focus"] = name, focus
        seen["front"] = seen["forms"][-1] if seen["forms"] else None
        return seen


def describe(seen):
    windows = ", ".join(f"{role} '{name}'{' (active)' if active else ''}" for role, name, active in seen["windows"])
    return (f"windows: {windows or 'none'}; forms inside, bottom up: {seen['forms']}; "
            f"keyboard in: {seen['keyboard']}; their places: {seen['places']}")


def wait_until(program, what, check, seconds=WAIT_SECONDS):
    """Waits until check(seen) holds on two looks in a row; fails with what was last seen."""
    deadline = time.monotonic() + seconds
    seen, held = None, 0
    while time.monotonic() < deadline:
        try:
            seen = program.look()
            held = held + 1 if check(seen) else 0
        except dbus.DBusException:
            held = 0  # a window going as it was read
        if held == 2:
            return seen
        time.sleep(0.05)
    raise WalkFailed(f"{what}: not seen in {seconds} s; last seen {describe(seen) if seen else 'nothing'}")


def forms_are(shown, front, window=None):
    """The forms shown inside the one frame, each at its place, the front one with the keyboard, and no other window
    of the program (but `window`, a dialog of the frame, when named: then it holds the keyboard)."""
    def check(seen):
        frames = [w for w in seen["windows"] if w[0] == "frame"]
        others = [w for w in seen["windows"] if w[0] != "frame"]
        if len(frames) != 1 or sorted(seen["forms"]) != sorted(shown) or seen["front"] != front:
            return False
        if any(place != place_in_window(name) for name, place in seen["places"].items()):
            return False
        if window is None:
            return not others and frames[0][2] and seen["keyboard"] == front
        return [w[1] for w in others] == [window] and others[0][2]
    return check


def walk(keys, program, sample):
    def step(what, action, shown, front, window=None, focus_not=None):
        action()
        expected = forms_are(shown, front, window)
        wait_until(program, what, lambda seen: expected(seen) and (focus_not is None or seen["focus"] != focus_not))
        print(f"ok: {what}")

    # The keyboard reaches the program: Tab moves the focus along the main menu.
    first = wait_until(program, "the main menu", forms_are(["Zelvora 95"], "Zelvora 95"))["focus"]
    step("Tab on the main menu: the focus moves on", lambda: keys.key(KEY_TAB), ["Zelvora 95"], "Zelvora 95",
         focus_not=first)
    step("Alt+Z: the database menu", lambda: keys.alt("z"), ["Zelvora Menu"], "Zelvora Menu")
    step("Alt+O: the folder form and the file dialog over it", lambda: keys.alt("o"),
         ["Directories - Folders"], "Directories - Folders", window="Open")
    step("the sample typed and Enter: the entry form", lambda: (keys.type(sample), keys.key(KEY_RETURN)),
         ["Entry Form for Database"], "Entry Form for Database")
    step("Ratios on the entry form: the averages sheet, which stays", lambda: keys.alt("r"),
         ["Zelvora"], "Zelvora")
    step("Database on the sheet: the entry form", lambda: keys.alt("d"),
         ["Entry Form for Database"], "Entry Form for Database")
    step("Exit to Menu after the sheet: the database menu, which stays", lambda: keys.alt("x"),
         ["Zelvora Menu"], "Zelvora Menu")
    step("View Averages on the menu: the sheet over the menu", lambda: keys.alt("v"),
         ["Zelvora Menu", "Zelvora"], "Zelvora")
    step("Database on the sheet: the entry form over the menu", lambda: keys.alt("d"),
         ["Zelvora Menu", "Entry Form for Database"], "Entry Form for Database")
    step("Exit to Menu: the database menu, still there", lambda: keys.alt("x"), ["Zelvora Menu"], "Zelvora Menu")
    step("Show Trend Graph: the trend chart", lambda: keys.alt("g"), ["Charts"], "Charts")
    step("Alt+F4 on the chart: its exit, back to the database menu", lambda: keys.key(KEY_F4, KEY_ALT),
         ["Zelvora Menu"], "Zelvora Menu")
    step("Exit to Main Menu: the main menu", lambda: keys.alt("x"), ["Zelvora 95"], "Zelvora 95")
    step("Planning your Investment: the growth calculator", lambda: keys.alt("i"),
         ["Investment Growth Calculations"], "Investment Growth Calculations")
    step("Year: the year helper over the calculator", lambda: keys.alt("y"),
         ["Investment Growth Calculations", "Investments made during each Year"], "Investments made during each Year")
    # The compositor minimises the one window (never telling the program): no form has the keyboard then. Restored
    # by the window switcher, every form is back and the modal helper in front has the keyboard again.
    # mutter now and then drops a key binding that comes at once after a window took the keyboard: Super+H is
    # pressed again until the window goes (a second press finds no window to minimise and does nothing).
    minimised = lambda seen: not any(w[2] for w in seen["windows"]) and seen["keyboard"] is None
    for tries in range(1, 6):
        keys.key(ord("h"), KEY_SUPER)
        try:
            wait_until(program, "Super+H: the program minimised, without the keyboard", minimised, seconds=4)
            break
        except WalkFailed:
            if tries == 5:
                raise
    print("ok: Super+H: the program minimised, without the keyboard")
    step("Alt+Tab: the program back, the year helper over the calculator with the keyboard",
         lambda: keys.key(KEY_TAB, KEY_ALT),
         ["Investment Growth Calculations", "Investments made during each Year"], "Investments made during each Year")
    step("Escape on the year helper: the calculator, with the keyboard", lambda: keys.key(KEY_ESCAPE),
         ["Investment Growth Calculations"], "Investment Growth Calculations")
    step("Calculate, then Show Graph: the charts form", lambda: (keys.alt("c"), keys.alt("s")),
         ["Charts"], "Charts")
    step("Exit on the charts form: the calculator again", lambda: keys.alt("x"),
         ["Investment Growth Calculations"], "Investment Growth Calculations")
    step("Exit to Menu: the main menu", lambda: keys.alt("x"), ["Zelvora 95"], "Zelvora 95")


def main():
    program_path, sample, logs = sys.argv[1], sys.argv[2], sys.argv[3]
    runtime = os.environ["XDG_RUNTIME_DIR"]
    socket = "zelvora-wayland"
    mutter = subprocess.Popen(
        ["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x1024",
         "--wayland-display", socket],
        stdout=open(os.path.join(logs, "mutter.log"), "w"), stderr=subprocess.STDOUT)
    keys = zelvora = None
    try:
        bus = dbus.SessionBus()
        deadline = time.monotonic() + START_SECONDS
        while not (os.path.exists(os.path.join(runtime, socket)) and bus.name_has_owner(REMOTE_DESKTOP)):
            if mutter.poll() is not None or time.monotonic() > deadline:
                print("mutter did not start:", file=sys.stderr)
                sys.stderr.write(open(os.path.join(logs, "mutter.log")).read())
                return 2
            time.sleep(0.1)
        # The keyboard is there before the program, so that its first window has it.
        keys = Keyboard(bus)
        environment = dict(os.environ, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_SESSION_TYPE="wayland")
        environment.pop("DISPLAY", None)
        zelvora = subprocess.Popen([program_path], env=environment, cwd=logs,
                                   stdout=open(os.path.join(logs, "zelvora.log"), "w"), stderr=subprocess.STDOUT)
        program = Program(bus, zelvora.pid)
        deadline = time.monotonic() + START_SECONDS
        while not program.find():
            if zelvora.poll() is not None or time.monotonic() > deadline:
                raise WalkFailed("the program's accessibility tree did not appear")
            time.sleep(0.1)
        walk(keys, program, sample)
        keys.alt("x")
        try:
            status = zelvora.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise WalkFailed("Exit Program did not end the program")
        if status != 0:
            raise WalkFailed(f"the program ended with status {status}")
        print("ok: Exit Program ended the program")
        return 0
    except WalkFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if zelvora and zelvora.poll() is None:
            zelvora.kill()
            zelvora.wait()
        if keys:
            keys.stop()
        mutter.terminate()
        try:
            mutter.wait(timeout=10)
        except subprocess.TimeoutExpired:
            mutter.kill()
            mutter.wait()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Uses the editor as a screen reader does: through AT-SPI, from another process.

Run on an X server of its own under a D-Bus session of its own, as CTest does:
    tests/support/with_x_server.sh dbus-run-session -- atspi_client.py PATH-TO-BITLOOM
It starts the editor, finds its controls by role and name, chooses a size by setting the
entries' text and doing OK's press action, switches tools and colours by their actions, and
checks the states the editor reports and the drawing that follows on the screen.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402
from Xlib import X, display  # noqa: E402

ZOOM = 6
TIMEOUT = 20.0


class Failure(Exception):
    pass


def pump(seconds=0.0):
    """Lets AT-SPI's events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def fresh(accessible):
    accessible.clear_cache()
    return accessible


def wait_for(what, condition, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for accessible in descendants(root):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    raise Failure("no %s named %r" % (pyatspi.Role(role), name))


def find_swatch(root):
    for accessible in descendants(root):
        if accessible.getRole() == pyatspi.ROLE_LABEL and accessible.name.startswith("Current color"):
            return accessible
    raise Failure("no label for the current color")


def do_action(accessible, wanted):
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    for index, name in enumerate(names):
        if name.lower() == wanted:
            if not actions.doAction(index):
                raise Failure("%s of %r was refused" % (wanted, accessible.name))
            return
    raise Failure("%r has no %s action, only %s" % (accessible.name, wanted, names))


def has_state(accessible, state):
    return fresh(accessible).getState().contains(state)


def check(condition, message):
    if not condition:
        raise Failure(message)


class Screen:
    """The editing view as the user sees it: one character a pixel, '#' black, '.' white."""

    def __init__(self, view):
        self.display = display.Display()
        self.root = self.display.screen().root
        extents = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.left, self.top = extents.x, extents.y

    def centre(self, x, y):
        return self.left + x * ZOOM + ZOOM // 2, self.top + y * ZOOM + ZOOM // 2

    def rows(self, width, height):
        shot = self.root.get_image(self.left, self.top, width * ZOOM, height * ZOOM, X.ZPixmap, 0xFFFFFFFF)
        stride = len(shot.data) // (height * ZOOM)
        rows = []
        for y in range(height):
            row = ""
            for x in range(width):
                offset = (y * ZOOM + ZOOM // 2) * stride + (x * ZOOM + ZOOM // 2) * 4
                blue, green, red = shot.data[offset:offset + 3]
                row += "." if (red, green, blue) == (255, 255, 255) else "#"
            rows.append(row)
        return rows


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def drag(screen, path):
    xdotool("mousemove", *screen.centre(*path[0]))
    xdotool("mousedown", 1)
    for point in path[1:]:
        xdotool("mousemove", *screen.centre(*point))
    xdotool("mouseup", 1)


def click(screen, point):
    xdotool("mousemove", *screen.centre(*point))
    xdotool("click", 1)


def wait_for_rows(screen, width, height, expected, what):
    try:
        wait_for(what, lambda: screen.rows(width, height) == expected, timeout=5.0)
    except Failure:
        raise Failure("%s: the view shows %s, not %s" % (what, screen.rows(width, height), expected))


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name.lower() == "bitloom":
            return application
    return None


def run(editor):
    announced = []

    def on_name_change(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_LABEL:
            announced.append(event.any_data if isinstance(event.any_data, str) else event.source.name)

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")

    application = wait_for("the editor on the accessibility bus", find_application)
    window = wait_for("its main window", lambda: application.childCount and application.getChildAtIndex(0))
    width_entry = find(window, pyatspi.ROLE_TEXT, "Width")
    height_entry = find(window, pyatspi.ROLE_TEXT, "Height")
    ok = find(window, pyatspi.ROLE_PUSH_BUTTON, "OK")
    pen = find(window, pyatspi.ROLE_CHECK_BOX, "Pen")
    fill = find(window, pyatspi.ROLE_CHECK_BOX, "Fill")
    white = find(window, pyatspi.ROLE_PUSH_BUTTON, "White")
    black = find(window, pyatspi.ROLE_PUSH_BUTTON, "Black")
    view = find(window, pyatspi.ROLE_IMAGE, "Image")
    swatch = find_swatch(window)
    size_label = find(window, pyatspi.ROLE_LABEL, "1 x 1")
    find(window, pyatspi.ROLE_PANEL, "Color")

    # What a screen reader reads out before anything is done.
    check(width_entry.description == "1 to 96", "the width entry says %r" % width_entry.description)
    check(height_entry.description == "1 to 80", "the height entry says %r" % height_entry.description)
    check(swatch.name == "Current color: Black", "the swatch says %r" % swatch.name)
    check(not has_state(view, pyatspi.STATE_ENABLED), "the view takes input before a size is chosen")

    # A size of 8 x 6, typed into the entries and confirmed with OK's press action.
    width_entry.queryEditableText().setTextContents("8")
    height_entry.queryEditableText().setTextContents("6")
    do_action(ok, "press")
    wait_for("the size 8 x 6", lambda: fresh(size_label).name == "8 x 6")
    wait_for("the drawing state", lambda: has_state(view, pyatspi.STATE_ENABLED))
    check(not has_state(width_entry, pyatspi.STATE_ENABLED), "the width entry still takes input")
    screen = Screen(view)
    wait_for_rows(screen, 8, 6, ["........"] * 6, "the new image")

    # Fill, then Pen, by their toggle actions: the pen alone is down, and a drag draws a line.
    do_action(fill, "toggle")
    wait_for("Fill down", lambda: has_state(fill, pyatspi.STATE_CHECKED))
    do_action(pen, "toggle")
    wait_for("Pen down", lambda: has_state(pen, pyatspi.STATE_CHECKED))
    pump(0.2)
    check(not has_state(fill, pyatspi.STATE_CHECKED), "Fill stayed down beside Pen")
    drag(screen, [(0, 0), (3, 0), (7, 0)])
    wait_for_rows(screen, 8, 6, ["########"] + ["........"] * 5, "a pen stroke along the top row")

    # Fill's toggle action again: Pen comes up, and a click fills the white area in black.
    do_action(fill, "toggle")
    wait_for("Fill down again", lambda: has_state(fill, pyatspi.STATE_CHECKED))
    check(not has_state(pen, pyatspi.STATE_CHECKED), "Pen stayed down beside Fill")
    click(screen, (4, 3))
    wait_for_rows(screen, 8, 6, ["########"] * 6, "a fill of the white area")

    # White by the patch's press action: the swatch says so, and says it aloud.
    do_action(white, "press")
    wait_for("the swatch to say white", lambda: fresh(swatch).name == "Current color: White")
    wait_for("the change announced", lambda: "Current color: White" in announced)
    do_action(pen, "toggle")
    wait_for("Pen down", lambda: has_state(pen, pyatspi.STATE_CHECKED))
    pump(0.2)
    check(not has_state(fill, pyatspi.STATE_CHECKED), "Fill stayed down beside Pen")
    drag(screen, [(0, 2), (7, 2)])
    wait_for_rows(screen, 8, 6, ["########"] * 2 + ["........"] + ["########"] * 3, "a white stroke")

    # The pen's toggle action again raises it: nothing is drawn then.
    do_action(pen, "toggle")
    wait_for("no tool down", lambda: not has_state(pen, pyatspi.STATE_CHECKED))
    check(not has_state(fill, pyatspi.STATE_CHECKED), "Fill went down when Pen was raised")
    drag(screen, [(0, 4), (7, 4)])
    pump(0.3)
    check(screen.rows(8, 6) == ["########"] * 2 + ["........"] + ["########"] * 3, "a stroke with no tool drew")

    do_action(black, "press")
    wait_for("the swatch to say black", lambda: fresh(swatch).name == "Current color: Black")
    wait_for("the change announced", lambda: "Current color: Black" in announced)


def main():
    editor_path = sys.argv[1]
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    editor = subprocess.Popen([editor_path], env=environment)
    try:
        run(editor)
        check(editor.poll() is None, "the editor ended on its own")
        return 0
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    finally:
        editor.terminate()
        try:
            editor.wait(timeout=10)
        except subprocess.TimeoutExpired:
            editor.kill()


if __name__ == "__main__":
    sys.exit(main())

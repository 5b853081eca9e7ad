"""A window as KWin has it, over the session bus (org.kde.KWin at /KWin): its frame in KWin's
logical pixels and its state, read from the compositor, for X and native windows alike.

    kwin_window.py pick HAND X Y    the window at (X, Y), chosen as a user does in KWin's window
                                    picker (queryWindowInfo) with a click of the hand on the
                                    socket HAND (kwin_hand.py); prints its id
    kwin_window.py info ID          X Y WIDTH HEIGHT MAXIMIZED FULLSCREEN (true or false)
    kwin_window.py dump ID          everything KWin says of it
"""
import os
import subprocess
import sys

import dbus

kwin = dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", "/KWin"), "org.kde.KWin")


def pick(hand, x, y):
    # KWin answers once the window is clicked; the click comes while KWin waits.
    here = os.path.dirname(os.path.abspath(__file__))
    click = subprocess.Popen(["sh", "-c", 'sleep 0.5 && exec "$0" "$1" "$2" "$3" press release',
                              sys.executable, os.path.join(here, "kwin_hand.py"), hand, f"move:{x},{y}"])
    info = kwin.queryWindowInfo(timeout=20)
    if click.wait() != 0:
        sys.exit("kwin_window.py: the hand did not click")
    if not info.get("uuid"):
        sys.exit(f"kwin_window.py: KWin's picker found no window at ({x}, {y}): {dict(info)}")
    print(info["uuid"])


def info(window):
    found = kwin.getWindowInfo(window)
    if not found:
        sys.exit(f"kwin_window.py: KWin has no window {window}")
    maximized = bool(found["maximizeHorizontal"]) or bool(found["maximizeVertical"])
    print(*(int(round(float(found[k]))) for k in ("x", "y", "width", "height")),
          str(maximized).lower(), str(bool(found["fullscreen"])).lower())


if sys.argv[1:2] == ["pick"] and len(sys.argv) == 5:
    pick(sys.argv[2], sys.argv[3], sys.argv[4])
elif sys.argv[1:2] == ["info"] and len(sys.argv) == 3:
    info(sys.argv[2])
elif sys.argv[1:2] == ["dump"] and len(sys.argv) == 3:
    print({str(k): str(v) for k, v in kwin.getWindowInfo(sys.argv[2]).items()})
else:
    sys.exit(__doc__)

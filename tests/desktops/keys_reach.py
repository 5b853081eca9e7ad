#!/usr/bin/env python3
"""Whether keys sent through XTEST, as xdotool sends them, reach an X program on $DISPLAY.

keys_reach.py    exits 0 when a key typed into a window of its own arrives within 3 s, 1 if not
"""
import subprocess
import sys
import time

from Xlib import X, display


def wait_for(d, wanted, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        while d.pending_events():
            if d.next_event().type == wanted:
                return True
        time.sleep(0.05)
    return False


def main():
    d = display.Display()
    screen = d.screen()
    window = screen.root.create_window(0, 0, 200, 100, 0, screen.root_depth,
                                       event_mask=X.KeyPressMask | X.StructureNotifyMask)
    window.set_wm_name('Bitloom keys probe')
    window.map()
    d.sync()
    if not wait_for(d, X.MapNotify, 5):
        return 1
    subprocess.run(['xdotool', 'windowactivate', '--sync', str(window.id)], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()
    time.sleep(0.3)
    subprocess.run(['xdotool', 'key', 'a'], check=False, timeout=10)
    return 0 if wait_for(d, X.KeyPress, 3) else 1


if __name__ == '__main__':
    sys.exit(main())

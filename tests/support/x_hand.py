#!/usr/bin/python3
# Clicks through the X server's XTest extension, one line a click from standard input:
# "X Y BUTTON" moves the pointer to (X, Y) of the screen, then presses and releases BUTTON, and
# answers "ok" once the server has taken it all. One process for a whole test, since starting
# xdotool for each of hundreds of clicks takes far longer than the clicks themselves.
import sys

from Xlib import X, display
from Xlib.ext import xtest

server = display.Display()
for line in sys.stdin:
    x, y, button = (int(field) for field in line.split())
    xtest.fake_input(server, X.MotionNotify, x=x, y=y)
    xtest.fake_input(server, X.ButtonPress, button)
    xtest.fake_input(server, X.ButtonRelease, button)
    server.sync()
    print("ok", flush=True)

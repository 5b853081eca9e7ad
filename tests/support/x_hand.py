#!/usr/bin/python3
# The pointer through the X server's XTest extension, one command a line from standard input:
# "X Y BUTTON" moves the pointer to (X, Y) of the screen, then presses and releases BUTTON;
# "press X Y BUTTON" and "release X Y BUTTON" move there and only press or release; "move X Y"
# only moves. Each is answered with "ok" once the server has taken it. One process for a whole
# test, since starting xdotool for each of hundreds of clicks takes far longer than the clicks.
import sys

from Xlib import X, display
from Xlib.ext import xtest

server = display.Display()
for line in sys.stdin:
    words = line.split()
    command = words.pop(0) if not words[0].isdigit() else "click"
    x, y = int(words[0]), int(words[1])
    xtest.fake_input(server, X.MotionNotify, x=x, y=y)
    if command in ("click", "press"):
        xtest.fake_input(server, X.ButtonPress, int(words[2]))
    if command in ("click", "release"):
        xtest.fake_input(server, X.ButtonRelease, int(words[2]))
    server.sync()
    print("ok", flush=True)

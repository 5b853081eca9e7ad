"""Writes the X server's whole screen to binary PPM files (python3-xlib):
    grab-root.py [--every SECONDS] OUT.ppm...
One shot a file, the shots SECONDS apart (start to start), from one connection: a loaded machine
then delays the shots no more than the program it shoots."""

import sys
import time

from Xlib import X, display

paths = sys.argv[1:]
every = 0.0
if paths[:1] == ["--every"]:
    every, paths = float(paths[1]), paths[2:]
screen = display.Display().screen()
root = screen.root
width, height = screen.width_in_pixels, screen.height_in_pixels
start = time.monotonic()
for index, path in enumerate(paths):
    time.sleep(max(0.0, start + index * every - time.monotonic()))
    data = root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
    # 24-bit visuals come as 32-bit pixels, blue, green, red, unused.
    rgb = bytearray(width * height * 3)
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height))
        out.write(rgb)

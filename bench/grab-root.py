"""Writes the X server's whole screen to a binary PPM file: grab-root.py OUT.ppm (python3-xlib)."""

import sys

from Xlib import X, display

screen = display.Display().screen()
root = screen.root
width, height = screen.width_in_pixels, screen.height_in_pixels
image = root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
data = image.data
# 24-bit visuals come as 32-bit pixels, blue, green, red, unused.
rgb = bytearray(width * height * 3)
rgb[0::3] = data[2::4]
rgb[1::3] = data[1::4]
rgb[2::3] = data[0::4]
with open(sys.argv[1], "wb") as out:
    out.write(b"P6\n%d %d\n255\n" % (width, height))
    out.write(rgb)

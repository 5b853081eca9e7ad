"""An X window's own image, as the program painted it (not as the compositor shows it), as a
PPM file: x_window_image.py WINDOW FILE. For compositors that take no screenshots."""
import sys

from Xlib import X, display

import ppm_image

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1], 0))
geometry = window.get_geometry()
width, height = geometry.width, geometry.height
image = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
pixmap_format = next(f for f in screen.display.info.pixmap_formats if f.depth == geometry.depth)
# XWayland's 24 and 32 bit deep windows keep a pixel in 32 bits: B, G, R, X in memory.
if pixmap_format.bits_per_pixel != 32:
    sys.exit(f"x_window_image.py: a window of {pixmap_format.bits_per_pixel} bits a pixel")
stride = len(image.data) // height
ppm_image.write_bgrx(sys.argv[2], image.data, 0, width, height, stride)

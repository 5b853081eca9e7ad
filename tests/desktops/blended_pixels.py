"""Finds the editing view in a desktop's screenshot and counts the pixels in it that are neither
black nor white: blocks the compositor has enlarged or shrunk blend into grey at every edge.

    blended_pixels.py SCREENSHOT LEFT TOP WIDTH HEIGHT VIEW_WIDTH VIEW_HEIGHT

LEFT TOP WIDTH HEIGHT: where the window is in the screenshot's pixels, roughly (a margin is
fine); VIEW_WIDTH, VIEW_HEIGHT: the view's size in device pixels, within a few. The view is the
one rectangle of that size with no pixel of the window's silver in it, less the panel's frame
(lines of one colour beyond that size): it fills the grey field, and silver lies all
round it. Prints: X Y WIDTH HEIGHT BLENDED DARK (pixels of
the view darker than the middle grey: black, or blended nearly so).
"""
import sys
from collections import Counter

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

SILVER = (0xC0, 0xC0, 0xC0)


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    image = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1])
    left, top, width, height, view_width, view_height = (int(float(a)) for a in sys.argv[2:])
    left, top = max(0, left), max(0, top)
    right, bottom = min(image.get_width(), left + width), min(image.get_height(), top + height)
    pixels = image.get_pixels()
    stride, channels = image.get_rowstride(), image.get_n_channels()

    def colour(x, y):
        at = y * stride + x * channels
        return pixels[at], pixels[at + 1], pixels[at + 2]

    # Each row's run without silver about as long as the view is wide; the panel's frame adds up
    # to two logical pixels on the right.
    runs = {}
    for y in range(top, bottom):
        start = None
        for x in range(left, right + 1):
            silver = x == right or colour(x, y) == SILVER
            if not silver and start is None:
                start = x
            elif silver and start is not None:
                if -4 <= x - start - view_width <= 10:
                    runs[y] = (start, x - start)
                start = None
    if not runs:
        sys.exit(f"blended_pixels.py: no view of about {view_width} x {view_height} in the window at "
                 f"({left}, {top}) {width} x {height}")
    # The view's left edge is where most such runs start. A blended pixel may come out silver
    # by chance, so a row of the view is one nearly without silver from there on.
    x0 = Counter(start for start, _ in runs.values()).most_common(1)[0][0]
    x1 = max(start + length for start, length in runs.values() if start == x0)

    def in_view(y):
        if y in runs:
            return True
        beside = x0 >= 3 and colour(x0 - 3, y) == SILVER  # the window's silver, left of the view
        return beside and sum(colour(x, y) != SILVER for x in range(x0, x1)) >= 0.9 * (x1 - x0)
    band, best = [], []
    for y in range(top, bottom):
        band = band + [y] if in_view(y) else []
        if len(band) > len(best):
            best = list(band)
    y0, y1 = best[0], best[-1] + 1
    # The panel's frame, lines of one colour beyond the view's size on a side, is not the view.
    def frame(points):
        points = list(points)
        most = max(Counter(colour(x, y) for x, y in points).values())
        return most >= 0.95 * len(points)
    # Right and bottom first: the frame's light and dark lines are there.
    while x1 - x0 > view_width and frame((x1 - 1, y) for y in range(y0, y1)):
        x1 -= 1
    while y1 - y0 > view_height and frame((x, y1 - 1) for x in range(x0, x1)):
        y1 -= 1
    while x1 - x0 > view_width and frame((x0, y) for y in range(y0, y1)):
        x0 += 1
    while y1 - y0 > view_height and frame((x, y0) for x in range(x0, x1)):
        y0 += 1
    blended = dark = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixel = colour(x, y)
            dark += pixel[0] < 100
            blended += pixel not in ((0, 0, 0), (255, 255, 255))
    print(x0, y0, x1 - x0, y1 - y0, blended, dark)


main()

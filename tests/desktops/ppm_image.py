"""Writes the 32-bit pixels of a program's own image as PPM, for blended_pixels.py."""
import os


def write_bgrx(path, memory, offset, width, height, stride):
    """Rows of B, G, R, X bytes (little-endian (A|X)RGB8888, as wl_shm and XWayland lay them
    out), from OFFSET in MEMORY, STRIDE bytes apart; written whole, or not at all, to PATH."""
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = memory[offset + y * stride:offset + y * stride + width * 4]
        line = rgb[y * width * 3:(y + 1) * width * 3]
        line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
        rgb[y * width * 3:(y + 1) * width * 3] = line
    part = path + ".part"
    with open(part, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb))
    os.replace(part, path)

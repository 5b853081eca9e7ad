"""KWin's own screenshot of its active output at native resolution, through ScreenShot2, as a
PPM file: kwin_shot.py FILE. Exits 77, saying why, only where the machine has no DRM render node,
KWin composites without OpenGL (QPainter, its Compositing type) and answers as it does then: KWin
6.3 has no screenshot service (no such object), 6.6 on cancels every capture. Any other error is a
failure. KWin must run with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1: this client has no desktop file."""
import glob
import logging
import os
import sys

import dbus

# KWin's answers where it composites without OpenGL.
WITHOUT_OPENGL = {"org.freedesktop.DBus.Error.UnknownObject", "org.kde.KWin.ScreenShot2.Error.Cancelled"}
# dbus-python logs a failed introspection on its own; the reason is given below.
logging.getLogger("dbus.proxies").setLevel(logging.CRITICAL)

bus = dbus.SessionBus()
compositing = bus.get_object("org.kde.KWin", "/Compositor").Get(
    "org.kde.kwin.Compositing", "compositingType", dbus_interface="org.freedesktop.DBus.Properties")
render_nodes = glob.glob("/dev/dri/renderD*")
try:
    screenshots = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"), "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    meta = screenshots.CaptureActiveScreen({"native-resolution": True}, dbus.types.UnixFd(write_end))
except dbus.exceptions.DBusException as error:
    answer = f"{error.get_dbus_name()}: {error.get_dbus_message()}"
    if compositing != "qpainter" or render_nodes or error.get_dbus_name() not in WITHOUT_OPENGL:
        sys.exit(f"kwin_shot.py: KWin's screenshot failed ({compositing} compositing; render nodes: "
                 f"{' '.join(render_nodes) or 'none'}): {answer}")
    print(f"no render node in /dev/dri, KWin composites with {compositing} and takes no screenshot ({answer})",
          file=sys.stderr)
    sys.exit(77)
os.close(write_end)
with os.fdopen(read_end, "rb") as pipe:
    data = pipe.read()
width, height, stride, image_format = (int(meta[k]) for k in ("width", "height", "stride", "format"))
# QImage formats: 4 to 6 are 32-bit ARGB words (B, G, R, A in memory here); 16 to 18 are R, G, B, A bytes.
order = {4: (2, 1, 0), 5: (2, 1, 0), 6: (2, 1, 0), 16: (0, 1, 2), 17: (0, 1, 2), 18: (0, 1, 2)}.get(image_format)
if order is None or len(data) < stride * height:
    sys.exit(f"kwin_shot.py: an image of format {image_format}, {len(data)} bytes for {width} x {height}")
rows = []
for y in range(height):
    row = data[y * stride:y * stride + width * 4]
    rgb = bytearray(width * 3)
    for channel, source in enumerate(order):
        rgb[channel::3] = row[source::4]
    rows.append(bytes(rgb))
with open(sys.argv[1], "wb") as out:
    out.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows))

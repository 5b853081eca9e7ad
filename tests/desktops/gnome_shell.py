"""Drives a GNOME Shell started with --unsafe-mode over its session bus, as the scaled desktop
checks need: the monitor's scale, the user's hand for a window of any kind (a Clutter virtual
pointer and keyboard, which reach native Wayland windows that XTEST cannot), the windows'
frames, and the shell's own screenshot at the monitor's native resolution.

    gnome_shell.py scale SCALE LAYOUT   the one monitor at SCALE (the nearest the mode offers), with
                                        the layout in device pixels (physical) or logical pixels
                                        (fractional), where the shell lets it change
    gnome_shell.py windows              the windows as JSON: title, x11, frame in stage pixels
    gnome_shell.py window TITLE         the window titled TITLE (spaces around it aside): X Y WIDTH
                                        HEIGHT MAXIMIZED FULLSCREEN (true or false); nothing if none
    gnome_shell.py watch TITLE          from now on, the shell records every change of that window's
                                        frame and maximized state, as mutter makes it
    gnome_shell.py seen                 what it recorded since, or since the last seen: X Y WIDTH
                                        HEIGHT MAXIMIZED a line
    gnome_shell.py stage-scale          device pixels per stage pixel of the monitor
    gnome_shell.py hand STEP...         pointer and keys: move:X,Y  press  release  key:KEYSYM,
                                        or key:KEYSYM+KEYSYM (a chord, as Super_L+Up)
    gnome_shell.py screenshot FILE      the whole screen, as the shell sees it
"""
import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(name, path, interface, method, arguments, reply):
    result = bus.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply),
                           Gio.DBusCallFlags.NONE, 20000, None)
    return result.unpack()


def evaluate(code):
    ok, value = call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                     GLib.Variant("(s)", (code,)), "(bs)")
    if not ok:
        sys.exit(f"gnome_shell.py: the shell did not run the code: {value}")
    # The shell hands the code's value back as JSON; the code's own JSON is a string in it.
    return json.loads(value) if value else ""


def display_config(method, arguments, reply):
    return call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                "org.gnome.Mutter.DisplayConfig", method, arguments, reply)


# Mutter's layout modes in ApplyMonitorsConfig.
LAYOUT_MODES = {"fractional": 1, "physical": 2}


def set_scale(wanted, layout):
    serial, monitors, logical_monitors, properties = display_config(
        "GetCurrentState", None, "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})")
    (connector, _, _, _), modes, _ = monitors[0]
    mode = next(m for m in modes if m[6].get("is-current")) if any(m[6].get("is-current") for m in modes) else modes[0]
    scale = min(mode[5], key=lambda offered: abs(offered - wanted))
    config = [(0, 0, scale, 0, True, [(connector, mode[0], {})])]
    # GNOME 43 and 48 keep the layout their start chose (scale-monitor-framebuffer); GNOME 51
    # takes it here, and starts with the fractional one.
    chosen = {}
    if properties.get("supports-changing-layout-mode"):
        chosen["layout-mode"] = GLib.Variant("u", LAYOUT_MODES[layout])
    elif properties.get("layout-mode", LAYOUT_MODES["physical"]) != LAYOUT_MODES[layout]:
        sys.exit(f"gnome_shell.py: the shell keeps its layout, not the {layout} one")
    display_config("ApplyMonitorsConfig",
                   GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, config, chosen)), "()")
    print(scale)


HAND = """
const Clutter = imports.gi.Clutter;
const GLib = imports.gi.GLib;
if (!global.bitloomHand) {
    // Newer Mutter has no default backend in Clutter; the stage's context holds it there.
    const backend = Clutter.get_default_backend ? Clutter.get_default_backend() : global.stage.context.get_backend();
    const seat = backend.get_default_seat();
    global.bitloomHand = {
        pointer: seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE),
        keyboard: seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE),
    };
}
const hand = global.bitloomHand;
const now = () => GLib.get_monotonic_time();
"""


def hand(steps):
    code = [HAND]
    for step in steps:
        if step.startswith("move:"):
            x, y = step[5:].split(",")
            code.append(f"hand.pointer.notify_absolute_motion(now(), {float(x)}, {float(y)});")
        elif step in ("press", "release"):
            state = "PRESSED" if step == "press" else "RELEASED"
            code.append(f"hand.pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.{state});")
        elif step.startswith("key:"):
            # A chord: pressed in order, let go the other way round.
            keysyms = step[4:].split("+")
            for keysym in keysyms:
                code.append(f"hand.keyboard.notify_keyval(now(), Clutter.KEY_{keysym}, Clutter.KeyState.PRESSED);")
            for keysym in reversed(keysyms):
                code.append(f"hand.keyboard.notify_keyval(now(), Clutter.KEY_{keysym}, Clutter.KeyState.RELEASED);")
        else:
            sys.exit(f"gnome_shell.py: no such step: {step}")
    evaluate("\n".join(code))


WINDOWS = """
JSON.stringify(global.get_window_actors().map(actor => {
    const window = actor.meta_window;
    const frame = window.get_frame_rect();
    return {title: window.get_title(), x11: window.get_client_type() === 1,
            x: frame.x, y: frame.y, width: frame.width, height: frame.height,
            maximizable: window.can_maximize(), resizable: window.resizeable,
            // GNOME 49 asks is_maximized(); before, get_maximized() has the maximized directions.
            maximized: window.is_maximized ? window.is_maximized() : window.get_maximized() !== 0,
            fullscreen: window.is_fullscreen()};
}))
"""

WATCH = """
const window = global.get_window_actors().map(actor => actor.meta_window)
    .find(window => window.get_title().trim() === %s);
global.bitloomSeen = [];
const watched = [];
if (window) {
    const note = () => {
        const frame = window.get_frame_rect();
        const maximized = window.is_maximized ? window.is_maximized() : window.get_maximized() !== 0;
        global.bitloomSeen.push([frame.x, frame.y, frame.width, frame.height, maximized].join(" "));
    };
    for (const signal of ["size-changed", "position-changed", "notify::maximized-horizontally",
                          "notify::maximized-vertically", "notify::fullscreen"]) {
        // Newer mutter has no maximized-* properties; their signals are then not there.
        try { window.connect(signal, note); watched.push(signal); } catch (e) {}
    }
}
JSON.stringify({window: Boolean(window), watched: watched})
"""

STAGE_SCALE = """
const monitor = global.display.get_monitor_geometry(0);
const scale = global.display.get_monitor_scale(0);
JSON.stringify({width: monitor.width, scale: scale})
"""


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "scale":
        set_scale(float(sys.argv[2]), sys.argv[3])
    elif command == "windows":
        print(evaluate(WINDOWS))
    elif command == "window":
        found = [w for w in json.loads(evaluate(WINDOWS)) if w["title"].strip() == sys.argv[2].strip()]
        if found:
            w = found[0]
            print(w["x"], w["y"], w["width"], w["height"], *(str(w[k]).lower() for k in ("maximized", "fullscreen")))
    elif command == "watch":
        watching = json.loads(evaluate(WATCH % json.dumps(sys.argv[2].strip())))
        if not watching["window"]:
            sys.exit(f"gnome_shell.py: no window titled {sys.argv[2]} to watch")
        # Without these two every frame mutter gives would go unseen, and the watch prove nothing.
        missing = {"size-changed", "position-changed"} - set(watching["watched"])
        if missing:
            sys.exit(f"gnome_shell.py: mutter has no {', '.join(sorted(missing))} signal to watch the window by")
    elif command == "seen":
        print("\n".join(json.loads(evaluate(
            "const seen = global.bitloomSeen || []; global.bitloomSeen = []; JSON.stringify(seen)"))))
    elif command == "stage-scale":
        print(evaluate(STAGE_SCALE))
    elif command == "hand":
        hand(sys.argv[2:])
    elif command == "screenshot":
        ok, _ = call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                     "Screenshot", GLib.Variant("(bbs)", (False, False, sys.argv[2])), "(bs)")
        if not ok:
            sys.exit("gnome_shell.py: the shell took no screenshot")
    else:
        sys.exit(__doc__)


main()

"""The user's hand in KWin for windows of any kind, native Wayland ones too (XTEST reaches only
X programs): a client of KWin's org_kde_kwin_fake_input on the session's Wayland socket.

    kwin_hand.py STEP...    move:X,Y (KWin's logical pixels)  press  release  key:KEYSYM

KWin offers the interface to any client only with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 in its
environment (and, on KWin 6, KDE_SESSION_VERSION=6). Exits 77, saying why, where it offers none.
"""
import socket
import sys

import wayland_wire as wire

# The requests' opcodes, in the order of fake-input.xml (plasma-wayland-protocols), version 4.
AUTHENTICATE, BUTTON, MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10
WANTED_VERSION = 4  # pointer_motion_absolute from 3, keyboard_key from 4
BTN_LEFT = 0x110
# The evdev codes of the keys the checks type.
KEYS = {"Tab": 15, "Return": 28, "Escape": 1, **{str(digit): 2 + (digit - 1) % 10 for digit in range(10)}}
DISPLAY, REGISTRY, FIRST_FREE = 1, 2, 3


class Session:
    def __init__(self):
        self.connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.connection.connect(wire.display_socket())
        self.pending, self.fds, self.next_id = b"", [], FIRST_FREE
        self.globals = {}
        self.send(wire.pack(DISPLAY, 1, REGISTRY))  # wl_display.get_registry
        self.roundtrip()

    def send(self, message):
        wire.send(self.connection, message)

    def new_id(self):
        """The next object id: a client numbers its objects in order."""
        self.next_id += 1
        return self.next_id - 1

    def roundtrip(self):
        """Until KWin has handled every request sent: a wl_display.sync's callback is done."""
        callback = self.new_id()
        self.send(wire.pack(DISPLAY, 0, callback))
        while True:
            data = wire.receive(self.connection, self.fds)
            if not data:
                sys.exit("kwin_hand.py: KWin closed the connection")
            found, self.pending = wire.messages(self.pending + data)
            for object_id, opcode, body, _ in found:
                if object_id == DISPLAY and opcode == 0:  # wl_display.error
                    _, _, message = (value for _, value, _ in
                                     wire.unpack([("object", None), ("uint", None), ("string", None)], body))
                    sys.exit(f"kwin_hand.py: KWin reports an error: {message}")
                if object_id == REGISTRY and opcode == 0:  # wl_registry.global
                    name, interface, version = (value for _, value, _ in
                                                wire.unpack([("uint", None), ("string", None), ("uint", None)], body))
                    self.globals[interface] = (name, version)
                if object_id == callback:
                    return


def main():
    steps = sys.argv[1:]
    session = Session()
    if "org_kde_kwin_fake_input" not in session.globals:
        print("KWin offers no org_kde_kwin_fake_input to this client", file=sys.stderr)
        sys.exit(77)
    name, offered = session.globals["org_kde_kwin_fake_input"]
    if offered < 3:
        print(f"KWin's org_kde_kwin_fake_input is version {offered}, without absolute motion", file=sys.stderr)
        sys.exit(77)
    version = min(offered, WANTED_VERSION)
    fake_input = session.new_id()
    session.send(wire.pack(REGISTRY, 0, name, "org_kde_kwin_fake_input", version, fake_input))
    session.send(wire.pack(fake_input, AUTHENTICATE, "Bitloom's desktop checks", "to draw in the editor"))
    for step in steps:
        if step.startswith("move:"):
            x, y = (float(v) for v in step[5:].split(","))
            session.send(wire.pack(fake_input, MOTION_ABSOLUTE, x, y))
        elif step in ("press", "release"):
            session.send(wire.pack(fake_input, BUTTON, BTN_LEFT, int(step == "press")))
        elif step.startswith("key:") and step[4:] in KEYS:
            if version < 4:
                sys.exit(f"kwin_hand.py: KWin's org_kde_kwin_fake_input is version {version}, without keys")
            for state in (1, 0):
                session.send(wire.pack(fake_input, KEYBOARD_KEY, KEYS[step[4:]], state))
        else:
            sys.exit(f"kwin_hand.py: no such step: {step}")
        # One step at a time, as a hand moves: KWin handles each before the next comes.
        session.roundtrip()


main()

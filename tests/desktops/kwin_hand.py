"""The user's hand in KWin for windows of any kind, native Wayland ones too (XTEST reaches only
X programs): a client of KWin's org_kde_kwin_fake_input on the session's Wayland socket.

    kwin_hand.py serve SOCKET    binds the fake input and takes steps on SOCKET; prints "ready"
    kwin_hand.py SOCKET STEP...  move:X,Y (KWin's logical pixels)  press  release
                                 key:KEYSYM or key:KEYSYM+KEYSYM (a chord, as alt+n)

One process holds the fake input all along: KWin makes an input device for each client that
binds it, and takes it away, with the seat's pointer and what it last pointed at, when the
client goes. KWin offers the interface to any client only with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 in its
environment (and, on KWin 6, KDE_SESSION_VERSION=6). Exits 77, saying why, where it offers none.
"""
import socket
import sys

import wayland_wire as wire

# The requests' opcodes, in the order of fake-input.xml (plasma-wayland-protocols), version 4:
# KWin 5.27 offers 4, KWin 6.3 offers 5, which adds only a destructor at the end.
AUTHENTICATE, BUTTON, MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10
WANTED_VERSION = 4  # pointer_motion_absolute from 3, keyboard_key from 4
BTN_LEFT = 0x110
# The evdev codes of the keys the checks type.
LETTERS = {letter: code for row, first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44))
           for code, letter in enumerate(row, first)}
KEYS = {"Tab": 15, "Return": 28, "Escape": 1, "alt": 56, "Alt_L": 56, "Super_L": 125, "F8": 66, "F10": 68,
        "Up": 103, "Page_Up": 104, "Right": 106, "Down": 108, **LETTERS,
        **{str(digit): 2 + (digit - 1) % 10 for digit in range(10)}}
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


class Hand:
    def __init__(self):
        self.session = Session()
        if "org_kde_kwin_fake_input" not in self.session.globals:
            print("KWin offers no org_kde_kwin_fake_input to this client", file=sys.stderr)
            sys.exit(77)
        name, offered = self.session.globals["org_kde_kwin_fake_input"]
        if offered < 3:
            print(f"KWin's org_kde_kwin_fake_input is version {offered}, without absolute motion", file=sys.stderr)
            sys.exit(77)
        self.version = min(offered, WANTED_VERSION)
        self.fake_input = self.session.new_id()
        self.session.send(wire.pack(REGISTRY, 0, name, "org_kde_kwin_fake_input", self.version, self.fake_input))
        self.session.send(wire.pack(self.fake_input, AUTHENTICATE, "Bitloom's desktop checks", "to draw in the editor"))
        self.session.roundtrip()

    def step(self, step):
        """Takes one step; a reason it cannot, or None."""
        send = self.session.send
        if step.startswith("move:"):
            x, y = (float(v) for v in step[5:].split(","))
            send(wire.pack(self.fake_input, MOTION_ABSOLUTE, x, y))
        elif step in ("press", "release"):
            send(wire.pack(self.fake_input, BUTTON, BTN_LEFT, int(step == "press")))
        elif step.startswith("key:") and all(key in KEYS for key in step[4:].split("+")):
            if self.version < 4:
                return f"KWin's org_kde_kwin_fake_input is version {self.version}, without keys"
            # A chord (alt+n): pressed in order, let go the other way round.
            keys = [KEYS[key] for key in step[4:].split("+")]
            for key in keys:
                send(wire.pack(self.fake_input, KEYBOARD_KEY, key, 1))
            for key in reversed(keys):
                send(wire.pack(self.fake_input, KEYBOARD_KEY, key, 0))
        else:
            return f"no such step: {step}"
        # One step at a time, as a hand moves: KWin handles each before the next comes.
        self.session.roundtrip()
        return None


def serve(path):
    hand = Hand()
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen()
    print("ready", flush=True)
    while True:
        connection, _ = listener.accept()
        with connection:
            request = b""
            while chunk := connection.recv(4096):
                request += chunk
            problems = (hand.step(step) for step in request.decode().split())
            problem = next((p for p in problems if p), None)
            connection.sendall(f"error: {problem}\n".encode() if problem else b"ok\n")


def ask(path, steps):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.connect(path)
        connection.sendall(" ".join(steps).encode())
        connection.shutdown(socket.SHUT_WR)
        answer = b""
        while chunk := connection.recv(4096):
            answer += chunk
    if answer != b"ok\n":
        sys.exit(f"kwin_hand.py: {answer.decode().strip() or 'the hand gave no answer'}")


if sys.argv[1:2] == ["serve"] and len(sys.argv) == 3:
    serve(sys.argv[2])
elif len(sys.argv) >= 3:
    ask(sys.argv[1], sys.argv[2:])
else:
    sys.exit(__doc__)

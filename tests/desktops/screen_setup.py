"""What a scaled desktop check has set up, read as any program reads it: the X screen's size and
Xft.dpi on $DISPLAY (the root window's RESOURCE_MANAGER), and the one Wayland output's device
pixels, logical size (xdg-output) and scale on $WAYLAND_DISPLAY.

    screen_setup.py X_SCREEN XFT_DPI SCALE

prints the set-up read, and exits 1 where it is not the one named: the X screen in "device" or
"logical" pixels of the output, or in "whole" ones (the logical size times the next whole scale,
as GNOME 51 has X programs scale themselves in its fractional layout), Xft.dpi a number or
"none", the output at SCALE.
"""
import math
import socket
import sys

from Xlib import Xatom, display

import wayland_wire as wire

DISPLAY, REGISTRY = 1, 2


def x_screen():
    """The X screen's WIDTH, HEIGHT and its Xft.dpi (None where the resources name none)."""
    d = display.Display()
    screen = d.screen()
    resources = screen.root.get_full_property(d.intern_atom("RESOURCE_MANAGER"), Xatom.STRING)
    dpi = None
    for line in (resources.value.decode("utf-8", "replace") if resources else "").splitlines():
        name, _, value = line.partition(":")
        if name.strip() == "Xft.dpi":
            dpi = float(value)
    return screen.width_in_pixels, screen.height_in_pixels, dpi


class Outputs:
    """The compositor's outputs: wl_output's current mode and scale, xdg-output's logical size."""

    def __init__(self):
        self.connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.connection.connect(wire.display_socket())
        self.pending, self.fds, self.next_id, self.handlers = b"", [], 3, {}
        self.globals = []
        self.handlers[DISPLAY] = self.on_display
        self.handlers[REGISTRY] = self.on_registry
        self.send(wire.pack(DISPLAY, 1, REGISTRY))  # wl_display.get_registry
        self.roundtrip()
        manager = self.bind("zxdg_output_manager_v1", 2)
        self.outputs = []
        for name, _, version in (g for g in self.globals if g[1] == "wl_output"):
            output = {"id": self.bind_name(name, "wl_output", min(version, 2)), "device": None, "scale": 1,
                      "logical": None}
            self.handlers[output["id"]] = lambda opcode, body, output=output: self.on_output(output, opcode, body)
            self.outputs.append(output)
        self.roundtrip()
        if manager:
            for output in self.outputs:
                xdg_output = self.new_id()
                self.send(wire.pack(manager, 1, xdg_output, output["id"]))  # get_xdg_output
                self.handlers[xdg_output] = lambda opcode, body, output=output: self.on_xdg_output(output, opcode, body)
            self.roundtrip()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, message):
        wire.send(self.connection, message)

    def bind_name(self, name, interface, version):
        new = self.new_id()
        self.send(wire.pack(REGISTRY, 0, name, interface, version, new))
        return new

    def bind(self, interface, version):
        for name, offered, offered_version in self.globals:
            if offered == interface:
                return self.bind_name(name, interface, min(version, offered_version))
        return None

    @staticmethod
    def on_display(opcode, body):
        if opcode == 0:  # wl_display.error
            sys.exit(f"screen_setup.py: the compositor reports an error: {wire.unpack([('object', None), ('uint', None), ('string', None)], body)[2][1]}")

    def on_registry(self, opcode, body):
        if opcode == 0:  # wl_registry.global
            self.globals.append(tuple(v for _, v, _ in wire.unpack([("uint", None), ("string", None), ("uint", None)], body)))

    @staticmethod
    def on_output(output, opcode, body):
        if opcode == 1:  # wl_output.mode: flags, width, height, refresh
            flags, width, height, _ = (v for _, v, _ in wire.unpack([("uint", None), ("int", None), ("int", None),
                                                                     ("int", None)], body))
            if flags & 1:  # current
                output["device"] = (width, height)
        elif opcode == 3:  # wl_output.scale
            output["scale"] = wire.unpack([("int", None)], body)[0][1]

    @staticmethod
    def on_xdg_output(output, opcode, body):
        if opcode == 1:  # zxdg_output_v1.logical_size
            output["logical"] = tuple(v for _, v, _ in wire.unpack([("int", None), ("int", None)], body))

    def roundtrip(self):
        callback = self.new_id()
        self.send(wire.pack(DISPLAY, 0, callback))  # wl_display.sync
        while True:
            data = wire.receive(self.connection, self.fds)
            if not data:
                sys.exit("screen_setup.py: the compositor closed the connection")
            found, self.pending = wire.messages(self.pending + data)
            for object_id, opcode, body, _ in found:
                if object_id == callback:
                    return
                if object_id in self.handlers:
                    self.handlers[object_id](opcode, body)


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("device", "logical", "whole"):
        sys.exit(__doc__)
    named_screen, named_dpi, named_scale = sys.argv[1], sys.argv[2], float(sys.argv[3])
    outputs = Outputs().outputs
    if len(outputs) != 1 or not outputs[0]["device"]:
        sys.exit(f"screen_setup.py: not one output with a mode: {outputs}")
    output = outputs[0]
    device = output["device"]
    logical = output["logical"] or tuple(v // output["scale"] for v in device)
    # An output laid out in device pixels (GNOME's physical layout) has its scale in wl_output's.
    scale = device[0] / logical[0]
    if abs(scale - 1) <= 0.01:
        scale = output["scale"]
    width, height, dpi = x_screen()
    read = (f"X screen {width} x {height}, Xft.dpi {'none' if dpi is None else f'{dpi:g}'}; output "
            f"{device[0]} x {device[1]} at {scale:.4g} ({logical[0]} x {logical[1]} logical)")
    print(read)
    wanted = {"device": device, "logical": logical,
              "whole": tuple(v * math.ceil(named_scale - 0.005) for v in logical)}[named_screen]
    wrong = []
    if abs(width - wanted[0]) > 1 or abs(height - wanted[1]) > 1:
        wrong.append(f"the X screen is not the output's {wanted[0]} x {wanted[1]} {named_screen} pixels")
    if named_dpi == "none" and dpi is not None:
        wrong.append("Xft.dpi is set")
    if named_dpi != "none" and (dpi is None or abs(dpi - float(named_dpi)) > 0.5):
        wrong.append(f"Xft.dpi is not {named_dpi}")
    if abs(scale - named_scale) > 0.005 * named_scale:
        wrong.append(f"the output is not at {named_scale:g}")
    if wrong:
        sys.exit("; ".join(wrong))


main()

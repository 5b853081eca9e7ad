"""A Wayland proxy between a program and the compositor, which keeps what the program shows:
where the compositor takes no screenshots, its own buffers are the image to judge.

    wayland_proxy.py NAME OUT_DIR

Listens on $XDG_RUNTIME_DIR/NAME (the program's WAYLAND_DISPLAY) and connects each client to
$WAYLAND_DISPLAY. Every message and file descriptor passes unchanged, in order, but for the
registry's: it hides the globals whose interface no installed protocol XML describes, and offers
the others at the XML's version at most, so that the client never binds an object whose
messages the proxy could not read (it prints what it hides). Prints "ready" once it listens.
Writes, in OUT_DIR:
  toplevel.ppm  the wl_shm buffer last committed on the first xdg_toplevel's surface, as it is
                (device pixels: with wp_fractional_scale_v1, the logical size times the scale);
  pointer       X Y, the pointer's last position on that surface in its logical pixels.

It does not: save buffers of other surfaces (subsurfaces, popups, other toplevels), nor dmabuf
or other non-wl_shm buffers; read wl_shm formats other than (A|X)RGB8888; apply the buffer's
transform, scale or viewport; follow objects of interfaces it hides (nor pass them through).
"""
import mmap
import os
import selectors
import socket
import sys

import ppm_image
import wayland_wire as wire

INTERFACES = wire.protocols()
MAX_FDS = 28  # what libwayland takes with one read


class Client:
    """One client's connection and the compositor's for it, with what the proxy follows."""

    def __init__(self, client, server, out_dir):
        self.ends = {client: server, server: client}
        self.client = client
        self.out_dir = out_dir
        self.objects = {1: "wl_display"}
        self.pending = {client: b"", server: b""}
        self.fds = {client: [], server: []}
        self.hidden = set()
        self.pools, self.buffers, self.attached, self.xdg_surfaces = {}, {}, {}, {}
        self.toplevel = None
        self.pointer_on = None

    def close(self):
        for pool in self.pools.values():
            pool[1].close()
            os.close(pool[0])
        for fds in self.fds.values():
            for fd in fds:
                os.close(fd)

    def readable(self, end):
        """Reads from END and passes on what came; False when END has closed."""
        data = wire.receive(end, self.fds[end])
        if not data:
            return False
        found, self.pending[end] = wire.messages(self.pending[end] + data)
        kind = "request" if end is self.client else "event"
        out, out_fds = b"", []
        for object_id, opcode, body, raw in found:
            interface = self.objects.get(object_id)
            if interface is None:
                sys.exit(f"wayland_proxy.py: a {kind} to object {object_id}, which it did not see made")
            if opcode >= len(INTERFACES[interface][kind]):
                sys.exit(f"wayland_proxy.py: {interface} has no {kind} {opcode} in its XML")
            name, signature = INTERFACES[interface][kind][opcode]
            fds = [self.fds[end].pop(0) for kind_, _ in signature if kind_ == "fd"]
            values = wire.unpack(signature, body)
            for type_, value, named in values:
                if type_ == "new_id":
                    self.objects[value] = named
            passed = self.follow(interface, name, object_id, values, fds)
            if passed:
                if len(out_fds) + len(fds) > MAX_FDS:
                    wire.send(self.ends[end], out, out_fds)
                    self.close_all(out_fds)
                    out, out_fds = b"", []
                out += raw if passed is True else passed
                out_fds += fds
            else:
                self.close_all(fds)
        if out:
            wire.send(self.ends[end], out, out_fds)
        self.close_all(out_fds)
        return True

    @staticmethod
    def close_all(fds):
        for fd in fds:
            os.close(fd)

    def follow(self, interface, name, object_id, values, fds):
        """Keeps track of what the buffers need; False for a message the client must not see,
        or the message to pass instead."""
        args = [value for _, value, _ in values]
        if interface == "wl_registry" and name == "global" and args[1] not in INTERFACES:
            if args[0] not in self.hidden:
                print(f"hidden: {args[1]} {args[2]}", flush=True)
            self.hidden.add(args[0])
            return False
        if interface == "wl_registry" and name == "global" and args[2] > INTERFACES[args[1]]["version"]:
            print(f"offered at {INTERFACES[args[1]]['version']}: {args[1]} {args[2]}", flush=True)
            return wire.pack(object_id, 0, args[0], args[1], INTERFACES[args[1]]["version"])
        if interface == "wl_registry" and name == "global_remove" and args[0] in self.hidden:
            return False
        if interface == "wl_shm" and name == "create_pool":
            fd = os.dup(fds[0])
            self.pools[args[0]] = [fd, mmap.mmap(fd, args[2], prot=mmap.PROT_READ)]
        elif interface == "wl_shm_pool" and name == "resize":
            pool = self.pools[object_id]
            pool[1].close()
            pool[1] = mmap.mmap(pool[0], args[0], prot=mmap.PROT_READ)
        elif interface == "wl_shm_pool" and name == "create_buffer":
            self.buffers[args[0]] = (object_id, *args[1:])
        elif interface == "wl_shm_pool" and name == "destroy":
            # Its buffers keep its memory: so does the proxy, till the connection ends.
            pass
        elif interface == "xdg_wm_base" and name == "get_xdg_surface":
            self.xdg_surfaces[args[0]] = args[1]
        elif interface == "xdg_surface" and name == "get_toplevel" and self.toplevel is None:
            self.toplevel = self.xdg_surfaces[object_id]
        elif interface == "wl_surface" and name == "attach":
            self.attached[object_id] = args[0]
        elif interface == "wl_surface" and name == "commit" and object_id == self.toplevel:
            self.save(self.attached.get(object_id))
        elif interface == "wl_pointer" and name == "enter":
            self.pointer_on = args[1]
            self.pointed(args[2], args[3])
        elif interface == "wl_pointer" and name == "leave":
            self.pointer_on = None
        elif interface == "wl_pointer" and name == "motion":
            self.pointed(args[1], args[2])
        return True

    def pointed(self, x, y):
        if self.pointer_on is not None and self.pointer_on == self.toplevel:
            self.write("pointer", f"{x / 256} {y / 256}\n".encode())

    def save(self, buffer):
        if buffer not in self.buffers:
            return
        pool, offset, width, height, stride, image_format = self.buffers[buffer]
        if image_format not in (0, 1):
            sys.exit(f"wayland_proxy.py: a buffer of wl_shm format {image_format:#x}, which it does not read")
        ppm_image.write_bgrx(os.path.join(self.out_dir, "toplevel.ppm"), self.pools[pool][1], offset,
                             width, height, stride)

    def write(self, name, data):
        part = os.path.join(self.out_dir, name + ".part")
        with open(part, "wb") as out:
            out.write(data)
        os.replace(part, os.path.join(self.out_dir, name))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    name, out_dir = sys.argv[1:]
    upstream = wire.display_socket()
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen()
    print("ready", flush=True)
    selector = selectors.DefaultSelector()
    selector.register(listener, selectors.EVENT_READ)
    while True:
        for key, _ in selector.select():
            if key.fileobj is listener:
                client, _ = listener.accept()
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                server.connect(upstream)
                session = Client(client, server, out_dir)
                selector.register(client, selectors.EVENT_READ, session)
                selector.register(server, selectors.EVENT_READ, session)
                continue
            # Both ends of a session can be ready in one batch: the first to close closes both.
            if key.fileobj.fileno() < 0:
                continue
            session = key.data
            try:
                open_still = session.readable(key.fileobj)
            except (ConnectionResetError, BrokenPipeError):
                open_still = False  # a program killed with messages unread
            if not open_still:
                for end in session.ends:
                    selector.unregister(end)
                    end.close()
                session.close()


main()

"""The Wayland wire protocol, as the desktop checks' own Wayland clients speak it: messages
packed and unpacked by their signatures, read from the protocol XML files installed.

A message is a header of two 32-bit words, the object's id and (size << 16 | opcode), then its
arguments in 32-bit words: int, uint, fixed (24.8) and object ids as one word; a new_id as one
word, or, where its interface is not fixed (wl_registry.bind), as a string, a version and the id;
strings and arrays as their length and their bytes padded to four. File descriptors travel beside
the bytes (SCM_RIGHTS), in the order of the messages that carry them.
"""
import array
import glob
import os
import socket
import struct
import xml.etree.ElementTree as ElementTree

HEADER = struct.Struct("=II")
PROTOCOL_FILES = ["/usr/share/wayland/wayland.xml", "/usr/share/wayland-protocols/**/*.xml",
                  "/usr/share/plasma-wayland-protocols/*.xml"]


def protocols():
    """Every interface the installed XML files describe: name -> {"version": N, "request":
    [...], "event": [...]}, each message by its opcode a (name, signature), the signature a list
    of (type, interface). Where two files name one interface (unstable xdg-shell v5's xdg_surface), the
    first wins: stable, then staging, then unstable."""
    interfaces = {}
    for pattern in PROTOCOL_FILES:
        for path in sorted(glob.glob(pattern, recursive=True)):
            for node in ElementTree.parse(path).getroot().iter("interface"):
                interfaces.setdefault(node.get("name"), {
                    kind: [(message.get("name"),
                            [(arg.get("type"), arg.get("interface")) for arg in message.iter("arg")])
                           for message in node.iter(kind)]
                    for kind in ("request", "event")} | {"version": int(node.get("version", "1"))})
    return interfaces


def pad(length):
    return (length + 3) & ~3


def unpack(signature, body):
    """The arguments of a message body, by its signature: a list of (type, value, interface),
    where a new_id's interface is the one it names; fds are the value None (they come apart)."""
    values, at = [], 0
    for kind, interface in signature:
        if kind in ("int", "fixed"):
            values.append((kind, struct.unpack_from("=i", body, at)[0], None))
            at += 4
        elif kind in ("uint", "object"):
            values.append((kind, struct.unpack_from("=I", body, at)[0], None))
            at += 4
        elif kind in ("string", "array"):
            length = struct.unpack_from("=I", body, at)[0]
            data = body[at + 4:at + 4 + length]
            at += 4 + pad(length)
            values.append((kind, data[:-1].decode("utf-8", "replace") if kind == "string" else data, None))
        elif kind == "fd":
            values.append((kind, None, None))
        elif kind == "new_id" and interface:
            values.append((kind, struct.unpack_from("=I", body, at)[0], interface))
            at += 4
        elif kind == "new_id":
            length = struct.unpack_from("=I", body, at)[0]
            named = body[at + 4:at + 4 + length - 1].decode()
            at += 4 + pad(length)
            version, new = struct.unpack_from("=II", body, at)
            at += 8
            values.append((kind, new, named))
            values.append(("uint", version, None))
        else:
            raise ValueError(f"an argument of type {kind}")
    return values


def pack(object_id, opcode, *arguments):
    """A message: each argument an int (one word), a str (a string) or a float (fixed)."""
    body = b""
    for value in arguments:
        if isinstance(value, str):
            data = value.encode() + b"\0"
            body += struct.pack("=I", len(data)) + data + b"\0" * (pad(len(data)) - len(data))
        elif isinstance(value, float):
            body += struct.pack("=i", round(value * 256))
        else:
            body += struct.pack("=I", value)
    return HEADER.pack(object_id, (HEADER.size + len(body)) << 16 | opcode) + body


def messages(data):
    """The whole messages at the start of DATA as (object, opcode, body, raw), and what is left."""
    found, at = [], 0
    while len(data) - at >= HEADER.size:
        object_id, word = HEADER.unpack_from(data, at)
        size = word >> 16
        if size < HEADER.size:
            raise ValueError(f"a message of {size} bytes")
        if len(data) - at < size:
            break
        found.append((object_id, word & 0xFFFF, data[at + HEADER.size:at + size], data[at:at + size]))
        at += size
    return found, data[at:]


def display_socket():
    """The path of the session's Wayland socket."""
    name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    return name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)


def receive(connection, fds):
    """Bytes from CONNECTION, with the fds that came with them appended to FDS."""
    data, ancillary, _, _ = connection.recvmsg(65536, socket.CMSG_SPACE(28 * 4))
    for level, kind, payload in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            received = array.array("i")
            received.frombytes(payload[:len(payload) - len(payload) % 4])
            fds.extend(received)
    return data


def send(connection, data, fds=()):
    ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds).tobytes())] if fds else []
    sent = connection.sendmsg([data], ancillary)
    if sent < len(data):
        connection.sendall(data[sent:])

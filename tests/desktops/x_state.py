#!/usr/bin/env python3
"""Reads what the X server on $DISPLAY holds about the editor's windows, for the desktop checks.

x_state.py window TITLE       the first window titled TITLE of class ("bitloom", "Bitloom"), or nothing
x_state.py frame WINDOW       LEFT RIGHT TOP BOTTOM of _NET_FRAME_EXTENTS, or nothing
x_state.py geometry WINDOW    X Y WIDTH HEIGHT of the window's inner area on the screen
x_state.py workarea           X Y WIDTH HEIGHT of _NET_WORKAREA's first desktop, or of the screen
x_state.py atoms WINDOW NAME  the names of the atoms in the window's property NAME
x_state.py transient WINDOW   the window WM_TRANSIENT_FOR names, or nothing
A window is given as X names it, in hexadecimal (0x...) or decimal.
"""
import sys

from Xlib import X, Xatom, display, error


def windows(root):
    """Every window below root, parents first, as xwininfo -tree lists them."""
    try:
        children = root.query_tree().children
    except error.XError:
        return
    for child in children:
        yield child
        yield from windows(child)


def title(d, window):
    for name in ('_NET_WM_NAME', 'WM_NAME'):
        prop = window.get_full_property(d.intern_atom(name), X.AnyPropertyType)
        if prop is not None:
            value = prop.value
            return value.decode('utf-8', 'replace') if isinstance(value, bytes) else str(value)
    return None


def cardinals(d, window, name):
    prop = window.get_full_property(d.intern_atom(name), Xatom.CARDINAL)
    return list(prop.value) if prop is not None else None


def main():
    d = display.Display()
    root = d.screen().root
    what = sys.argv[1]
    if what == 'workarea':
        area = cardinals(d, root, '_NET_WORKAREA')
        if not area or len(area) < 4:
            geometry = root.get_geometry()
            area = [0, 0, geometry.width, geometry.height]
        print(*area[:4])
        return
    if what == 'window':
        for window in windows(root):
            try:
                if title(d, window) == sys.argv[2] and window.get_wm_class() == ('bitloom', 'Bitloom'):
                    print(hex(window.id))
                    return
            except error.XError:
                continue  # gone while the tree was read
        return
    window = d.create_resource_object('window', int(sys.argv[2], 0))
    if what == 'frame':
        extents = cardinals(d, window, '_NET_FRAME_EXTENTS')
        if extents and len(extents) == 4:
            print(*extents)
    elif what == 'geometry':
        geometry = window.get_geometry()
        at = window.translate_coords(root, 0, 0)
        print(-at.x, -at.y, geometry.width, geometry.height)
    elif what == 'atoms':
        prop = window.get_full_property(d.intern_atom(sys.argv[3]), Xatom.ATOM)
        print(*(d.get_atom_name(atom) for atom in (prop.value if prop is not None else [])))
    elif what == 'transient':
        prop = window.get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW)
        if prop is not None and len(prop.value):
            print(hex(prop.value[0]))
    else:
        sys.exit('x_state.py: what is ' + what + '?')


main()

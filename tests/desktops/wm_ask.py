#!/usr/bin/env python3
"""Asks the window manager, as a pager or task bar does, to do something to a window on $DISPLAY.

wm_ask.py close WINDOW           _NET_CLOSE_WINDOW: the window manager asks the program to close
wm_ask.py maximize WINDOW        _NET_WM_STATE add both maximized states
wm_ask.py resize WINDOW W H      _NET_MOVERESIZE_WINDOW with a new width and height
"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def ask(d, window, name, data):
    root = d.screen().root
    message = event.ClientMessage(window=window, client_type=d.intern_atom(name),
                                  data=(32, (data + [0] * 5)[:5]))
    root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.sync()


def main():
    d = display.Display()
    what, window = sys.argv[1], d.create_resource_object('window', int(sys.argv[2], 0))
    # Source indication 2: a pager, which the window manager obeys as it does its own buttons.
    if what == 'close':
        ask(d, window, '_NET_CLOSE_WINDOW', [X.CurrentTime, 2])
    elif what == 'maximize':
        ask(d, window, '_NET_WM_STATE', [1, d.intern_atom('_NET_WM_STATE_MAXIMIZED_VERT'),
                                         d.intern_atom('_NET_WM_STATE_MAXIMIZED_HORZ'), 2])
    elif what == 'resize':
        # Flags: width and height given (bits 10 and 11), source 2 (bits 12 and 13), gravity 0.
        ask(d, window, '_NET_MOVERESIZE_WINDOW', [(1 << 10) | (1 << 11) | (2 << 12), 0, 0,
                                                  int(sys.argv[3]), int(sys.argv[4])])
    else:
        sys.exit('wm_ask.py: what is ' + what + '?')


main()

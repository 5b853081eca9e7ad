#pragma once

// The Wayland probe is a module of its own, opened only when a Wayland session is to be asked:
// linking libwayland-client into the program would have the dynamic loader map it (and libffi)
// at every start, and search them for every symbol, in X11 sessions too.

extern "C" {

struct BitloomWaylandOutput {
    int deviceWidth, deviceHeight; // the current mode, turned as the output is turned
    int integerScale;
    int logicalX, logicalY, logicalWidth, logicalHeight; // xdg-output; 0 x 0 where not offered
};

// Fills up to `capacity` outputs of the display WAYLAND_DISPLAY names; returns how many the
// compositor has (which may be more than `capacity`), or -1 when it cannot be reached.
int bitloomReadWaylandOutputs(BitloomWaylandOutput *outputs, int capacity);

// Asks the compositor to take a toplevel (an xdg_toplevel of the program's own connection) out
// of the maximized state, the full-screen state, or both.
void bitloomUnsetLargerStates(void *xdgToplevel, int maximized, int fullScreen);
}

#define BITLOOM_WAYLAND_PROBE_FUNCTION "bitloomReadWaylandOutputs"
#define BITLOOM_WAYLAND_UNSET_FUNCTION "bitloomUnsetLargerStates"

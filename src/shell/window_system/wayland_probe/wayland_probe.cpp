/*
 * Reads the outputs of a Wayland session over a short connection of its own, and takes window
 * states back on a toplevel that already exists. For the reading, registry events bind the
 * outputs, and the listeners then write what each output reports into its Output record. The
 * records are copied to the caller's array only after the second round trip, once position, size,
 * scale and transform have all had their chance to arrive.
 */
#include "shell/window_system/wayland_probe/wayland_probe.h"

#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Output {
    wl_output *output = nullptr;
    zxdg_output_v1 *xdgOutput = nullptr;
    BitloomWaylandOutput read{};
    int32_t transform = WL_OUTPUT_TRANSFORM_NORMAL;
};

struct Registry {
    // Held by pointer because the listeners keep each Output's address, which must not change when
    // the vector grows.
    std::vector<std::unique_ptr<Output>> outputs;
    zxdg_output_manager_v1 *xdgOutputManager = nullptr;
};

void outputGeometry(void *data, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *,
                    const char *, int32_t transform)
{
    static_cast<Output *>(data)->transform = transform;
}

void outputMode(void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    // An output may announce several modes; those that are not current would overwrite the size in
    // use.
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        static_cast<Output *>(data)->read.deviceWidth = width;
        static_cast<Output *>(data)->read.deviceHeight = height;
    }
}

void outputDone(void *, wl_output *) {}

void outputScale(void *data, wl_output *, int32_t factor)
{
    static_cast<Output *>(data)->read.integerScale = factor;
}

// Version 4's events; the listener has them all, though the output is bound at version 2 or 3.
void outputName(void *, wl_output *, const char *) {}
void outputDescription(void *, wl_output *, const char *) {}

// The entries must stand in the order of the protocol's events, since libwayland calls them by
// position.
const wl_output_listener outputListener = {outputGeometry, outputMode,  outputDone,
                                           outputScale,    outputName, outputDescription};

void xdgPosition(void *data, zxdg_output_v1 *, int32_t x, int32_t y)
{
    static_cast<Output *>(data)->read.logicalX = x;
    static_cast<Output *>(data)->read.logicalY = y;
}

void xdgSize(void *data, zxdg_output_v1 *, int32_t width, int32_t height)
{
    static_cast<Output *>(data)->read.logicalWidth = width;
    static_cast<Output *>(data)->read.logicalHeight = height;
}

void xdgDone(void *, zxdg_output_v1 *) {}
void xdgName(void *, zxdg_output_v1 *, const char *) {}
void xdgDescription(void *, zxdg_output_v1 *, const char *) {}

const zxdg_output_v1_listener xdgOutputListener = {xdgPosition, xdgSize, xdgDone, xdgName, xdgDescription};

void registryGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *found = static_cast<Registry *>(data);
    // Scale and done events exist from version 2 on; an output offered at version 1 is left out
    // and not counted.
    if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
        auto output = std::make_unique<Output>();
        // Holds where the compositor sends no scale event.
        output->read.integerScale = 1;
        output->output = static_cast<wl_output *>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min<uint32_t>(version, 3)));
        wl_output_add_listener(output->output, &outputListener, output.get());
        found->outputs.push_back(std::move(output));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        // May be announced before or after the outputs, so the xdg outputs are made only when the
        // first round trip is over.
        found->xdgOutputManager = static_cast<zxdg_output_manager_v1 *>(
            wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min<uint32_t>(version, 2)));
    }
}

void registryGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {registryGlobal, registryGlobalRemove};

struct DisplayCloser {
    void operator()(wl_display *display) const { wl_display_disconnect(display); }
};

} // namespace

// Returns how many outputs there are, which may be more than `capacity`, or -1 on failure; 0 means
// the display was reached but no output was bound.
int bitloomReadWaylandOutputs(BitloomWaylandOutput *outputs, int capacity)
{
    // A socket handed over in WAYLAND_SOCKET is the application's one connection: leave it to Qt.
    if (std::getenv("WAYLAND_SOCKET"))
        return -1;
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display)
        return -1;
    Registry found;
    wl_registry *registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &registryListener, &found);
    // The first round trip brings the globals, the second what each bound one says of itself.
    if (wl_display_roundtrip(display.get()) < 0)
        return -1;
    if (found.xdgOutputManager) {
        for (const auto &output : found.outputs) {
            output->xdgOutput = zxdg_output_manager_v1_get_xdg_output(found.xdgOutputManager, output->output);
            zxdg_output_v1_add_listener(output->xdgOutput, &xdgOutputListener, output.get());
        }
    }
    // A failure is only noted here, so that the proxies below are still destroyed before the
    // connection closes.
    const bool answered = wl_display_roundtrip(display.get()) >= 0;

    int count = 0;
    for (const auto &output : found.outputs) {
        // The odd transforms are the quarter turns, flipped or not: a 1920 x 1080 mode with
        // transform 1 becomes 1080 x 1920. The logical size needs no swap, as the compositor gives
        // it already turned.
        if (output->transform % 2 == 1) // turned a quarter: the mode is given untouched
            std::swap(output->read.deviceWidth, output->read.deviceHeight);
        // Counting goes on past the end of the array: with capacity 8 and 10 outputs, 8 are
        // written and 10 is returned, which tells readWaylandOutputs to ask again with room for
        // 10.
        if (count < capacity)
            outputs[count] = output->read;
        ++count;
        if (output->xdgOutput)
            zxdg_output_v1_destroy(output->xdgOutput);
        wl_output_destroy(output->output);
    }
    if (found.xdgOutputManager)
        zxdg_output_manager_v1_destroy(found.xdgOutputManager);
    wl_registry_destroy(registry);
    return answered ? count : -1;
}

// Queues the requests on the connection the toplevel belongs to, without flushing or waiting for
// an answer. The toplevel must not be null.
void bitloomUnsetLargerStates(void *xdgToplevel, int maximized, int fullScreen)
{
    auto *toplevel = static_cast<xdg_toplevel *>(xdgToplevel);
    if (maximized)
        xdg_toplevel_unset_maximized(toplevel);
    if (fullScreen)
        xdg_toplevel_unset_fullscreen(toplevel);
}

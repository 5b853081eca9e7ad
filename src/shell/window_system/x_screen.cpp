/*
 * Asks an X server two things over a short-lived connection: the pixel size of the screen the
 * display name selects, and the Xft.dpi in the resources kept on a root window. No connection or
 * no such screen gives nullopt, while a missing or unusable dpi still gives the size.
 */
#include "shell/window_system/session_screens.h"

#include <xcb/xcb.h>

#include <QList>

#include <cstdlib>
#include <memory>

namespace bitloom {

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

// Xft.dpi in the text of the server's resources (one "name:\tvalue" a line), as Xlib reads it.
double xftDpiIn(const QByteArray &resources)
{
    for (const QByteArray &line : resources.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != "Xft.dpi")
            continue;
        bool ok = false;
        const double dpi = line.mid(colon + 1).trimmed().toDouble(&ok);
        // The first Xft.dpi line decides: an unreadable or non-positive value ends the search with
        // 0, which xProgramsScaleThemselves takes as 96.
        return ok && dpi > 0 ? dpi : 0;
    }
    return 0;
}

} // namespace

std::optional<XScreen> readXScreen(const QByteArray &display)
{
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
        xcb_connect(display.constData(), &screenNumber));
    // xcb_connect returns an object even when it fails, never null, so the error has to be asked
    // for; the closer frees it either way.
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::nullopt;
    const xcb_screen_t *screen = screens.data;
    XScreen found;
    found.pixels = QSize(screen->width_in_pixels, screen->height_in_pixels);

    // The length counts 4-byte units, so up to 4 MiB are read.
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection.get(), false, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection.get(), cookie, nullptr), &std::free);
    // A property that is not set comes back with format 0.
    if (reply && reply->format == 8) {
        const auto *text = static_cast<const char *>(xcb_get_property_value(reply.get()));
        found.xftDpi = xftDpiIn(QByteArray(text, xcb_get_property_value_length(reply.get())));
    }
    return found;
}

} // namespace bitloom

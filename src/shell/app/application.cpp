#include "shell/app/application.h"

#include "shell/look/look_keeper.h"

#include <QApplication>

namespace bitloom {

void configureApplication(QApplication &application, bool userChoseStyle)
{
    // The pen draws a segment for every position the window system reports; merged moves
    // would cut the corners of a fast stroke. The X11 platform plug-in turns merging on while
    // the application is constructed, so it is turned off here, afterwards.
    application.setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QApplication::setApplicationName(QStringLiteral("Bitloom"));
    QApplication::setApplicationVersion(QStringLiteral("1.01"));
    // Ties the window to its desktop entry, and so to its icon, on desktops that ask (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.bitloom.bitloom"));
    // Fusion, whatever the desktop asks, with the designed colours, and the menu bar's
    // extension arrow read without loading the image plug-ins.
    keepDesignedLook(userChoseStyle);
}

} // namespace bitloom

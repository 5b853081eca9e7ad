#pragma once

#include <QByteArray>

namespace bitloom {

// Which window system the editor connects to, decided before the QApplication exists.
//
// The window centres itself, puts its save prompt where it belongs, and asks for a title bar
// without a maximize button; a Wayland client can do none of these, since there the compositor
// decides them. So in a session that offers X as well (a Wayland session with XWayland), the
// editor runs through X, unless the user chose a platform (QT_QPA_PLATFORM, or -platform on the
// command line). With no X server it runs natively on Wayland.
//
// The choice reaches Qt through QT_QPA_PLATFORM, which Qt reads only while the QApplication is
// made. Left there, it would pass to every program the editor starts as though the user had
// chosen it, so it is put back once the application exists.
class WindowSystemChoice {
public:
    // Puts QT_QPA_PLATFORM back as it was before the choice: set to what it was, or unset.
    void putBackEnvironment() const;

private:
    friend WindowSystemChoice chooseWindowSystem(int argc, const char *const *argv);

    QByteArray m_before;
    bool m_changed = false;
    bool m_wasSet = false;
};

[[nodiscard]] WindowSystemChoice chooseWindowSystem(int argc, const char *const *argv);

// The rule itself: the platform list to ask Qt for, given whether the user named a platform
// and the X display the session offers; empty where the choice is left to the user or to Qt.
QByteArray platformsToAsk(bool userChosePlatform, const QByteArray &xDisplay);

// Whether the command line names a platform the way Qt reads it: -platform NAME, or --platform NAME.
bool commandLineNamesPlatform(int argc, const char *const *argv);

} // namespace bitloom

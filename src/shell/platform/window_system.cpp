/*
 * Puts an X-first platform list into the process environment when the user named none and DISPLAY
 * is set, and returns what stood there before, so that the caller can restore it.
 */
#include "shell/platform/window_system.h"

#include <QtGlobal>

#include <cstring>

namespace bitloom {

namespace {

const char platformVariable[] = "QT_QPA_PLATFORM";

} // namespace

bool commandLineNamesPlatform(int argc, const char *const *argv)
{
    // A flag in last place has no name after it and does not count: with argc 2 and argv[1]
    // "-platform", the loop never runs.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

QByteArray platformsToAsk(bool userChosePlatform, const QByteArray &xDisplay)
{
    if (userChosePlatform || xDisplay.isEmpty())
        return {};
    // Qt takes the first of the list that connects, so a DISPLAY whose server is gone still
    // leaves the session's Wayland.
    return QByteArrayLiteral("xcb;wayland");
}

WindowSystemChoice chooseWindowSystem(int argc, const char *const *argv)
{
    WindowSystemChoice choice;
    const bool userChose = !qEnvironmentVariableIsEmpty(platformVariable) || commandLineNamesPlatform(argc, argv);
    const QByteArray platforms = platformsToAsk(userChose, qgetenv("DISPLAY"));
    if (platforms.isEmpty())
        return choice;
    choice.m_changed = true;
    // Read before the overwrite, and kept beside the value, since qgetenv returns an empty array
    // for unset and set-but-empty alike.
    choice.m_wasSet = qEnvironmentVariableIsSet(platformVariable);
    choice.m_before = qgetenv(platformVariable);
    qputenv(platformVariable, platforms);
    return choice;
}

void WindowSystemChoice::putBackEnvironment() const
{
    // Without this, an untouched choice, whose m_wasSet is false, would unset the user's own
    // value.
    if (!m_changed)
        return;
    if (m_wasSet)
        qputenv(platformVariable, m_before);
    else
        qunsetenv(platformVariable);
}

} // namespace bitloom

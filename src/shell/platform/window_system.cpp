#include "shell/platform/window_system.h"

#include <QtGlobal>

#include <cstring>

namespace bitloom {

bool commandLineNamesPlatform(int argc, const char *const *argv)
{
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

void chooseWindowSystem(int argc, const char *const *argv)
{
    const bool userChose = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || commandLineNamesPlatform(argc, argv);
    const QByteArray platforms = platformsToAsk(userChose, qgetenv("DISPLAY"));
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
}

} // namespace bitloom

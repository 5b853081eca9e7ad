/*
 * Builds the argument list for the QApplication from the user's command line. The constructor
 * checks what that line already names, asks platformsToAsk for a platform list, and inserts the
 * missing options right after the program name. The new list points into the caller's strings and
 * m_platforms, so both must stay in place while it is used.
 */
#include "shell/window_system/application_arguments.h"

#include "shell/window_system/window_system.h"

#include <QtGlobal>

#include <cstring>

namespace bitloom {

bool commandLineNamesPlatform(int argc, const char *const *argv)
{
    // An option in last place has no value and does not count: with argc 2, `-platform` at index 1
    // fails the test 2 < 2.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

bool commandLineNamesStyle(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] != '-')
            continue;
        if (argument[1] == '-')
            ++argument;
        if (std::strncmp(argument, "-style=", 7) == 0 && argument[7] != '\0')
            return true;
        if (std::strcmp(argument, "-style") == 0 && i + 1 < argc)
            return true;
    }
    return false;
}

ApplicationArguments::ApplicationArguments(int argc, char **argv)
{
    const bool userChosePlatform =
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || commandLineNamesPlatform(argc, argv);
    const QByteArray xDisplay = qgetenv("DISPLAY");
    const SessionProbe probe{readWaylandOutputs, [&xDisplay] { return readXScreen(xDisplay); },
                             [&xDisplay] { return xServerIsRunning(xDisplay); }};
    m_platforms = platformsToAsk(userChosePlatform, xDisplay, qgetenv("WAYLAND_DISPLAY"), probe);
    m_userChoseStyle = commandLineNamesStyle(argc, argv);

    static char platformOption[] = "-platform";
    static char styleOption[] = "-style";
    static char designedStyle[] = "fusion";
    m_argv.assign(argv, argv + argc);
    auto options = m_argv.begin() + std::min(argc, 1);
    // Inserting invalidates the old iterator, so the returned one is kept; it points at `-style`,
    // and the platform pair goes in before it.
    if (!m_userChoseStyle)
        options = m_argv.insert(options, {styleOption, designedStyle});
    if (!m_platforms.isEmpty())
        m_argv.insert(options, {platformOption, m_platforms.data()});
    // Taken before the closing null is added, which argc must not count.
    m_argc = int(m_argv.size());
    m_argv.push_back(nullptr);
}

} // namespace bitloom

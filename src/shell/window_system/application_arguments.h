#pragma once

#include <QByteArray>

#include <vector>

namespace bitloom {

// The command line the QApplication is made with: the user's, with Qt's own options for what the
// editor chooses before the application exists.
// - The window system (see window_system.h), as -platform LIST, where the user named none
//   (-platform, or QT_QPA_PLATFORM).
// - The style the window's layout was made with, Fusion, as -style fusion, where the command line
//   names none: a style a desktop asks for (QT_STYLE_OVERRIDE, or the platform theme's) is not
//   used. Qt then makes no other style.
// Qt's options win over QT_QPA_PLATFORM and QT_STYLE_OVERRIDE, and Qt takes them out of its
// arguments; so the environment stays exactly as the user gave it, for the programs the editor
// starts too.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char **argv);
    ApplicationArguments(const ApplicationArguments &) = delete;
    ApplicationArguments &operator=(const ApplicationArguments &) = delete;

    // For the QApplication, which keeps both for its whole life.
    int &argc() { return m_argc; }
    char **argv() { return m_argv.data(); }

    // The platform list added, or empty.
    const QByteArray &platforms() const { return m_platforms; }
    // Whether the style is the user's (-style on the command line), which then holds.
    bool userChoseStyle() const { return m_userChoseStyle; }

private:
    QByteArray m_platforms;
    bool m_userChoseStyle = false;
    std::vector<char *> m_argv;
    int m_argc = 0;
};

// Whether the command line names a platform the way Qt reads it: -platform NAME, or --platform NAME.
bool commandLineNamesPlatform(int argc, const char *const *argv);

// Whether the command line names a style the way Qt reads it: -style NAME, -style=NAME, or the
// same with two dashes.
bool commandLineNamesStyle(int argc, const char *const *argv);

} // namespace bitloom

#include "shell/window_system/session_screens.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace bitloom {

namespace {

// The display's number where it is one of this machine's (":1", ":1.0", "unix:1"); empty for a
// display on another host.
QByteArray localDisplayNumber(const QByteArray &display)
{
    const int colon = display.lastIndexOf(':');
    if (colon < 0)
        return {};
    const QByteArray host = display.left(colon);
    if (!host.isEmpty() && host != "unix")
        return {};
    QByteArray number = display.mid(colon + 1);
    const int dot = number.indexOf('.');
    if (dot >= 0)
        number.truncate(dot);
    for (const char digit : number)
        if (digit < '0' || digit > '9')
            return {};
    return number;
}

// An X server's own program (Xwayland, Xorg, Xvfb, Xephyr, ...) with the display on its
// command line, as every compositor and display manager starts it.
bool servesDisplay(const QByteArray &commandLine, const QByteArray &displayArgument)
{
    const QList<QByteArray> arguments = commandLine.split('\0');
    const QByteArray program = arguments.value(0);
    if (!program.mid(program.lastIndexOf('/') + 1).startsWith('X'))
        return false;
    return arguments.contains(displayArgument);
}

// Whether a process sees another root folder than this one: an X server in a chroot or a
// container of the same machine serves another /tmp/.X11-unix. Where either cannot be told (a
// process of another user), it may be this display's.
bool inAnotherRoot(const QDir &processes, const QString &process)
{
    struct stat own = {};
    struct stat its = {};
    if (stat(QFile::encodeName(processes.filePath(QStringLiteral("self/root"))).constData(), &own) != 0 ||
        stat(QFile::encodeName(processes.filePath(process + QStringLiteral("/root"))).constData(), &its) != 0)
        return false;
    return own.st_dev != its.st_dev || own.st_ino != its.st_ino;
}

} // namespace

bool xServerIsRunning(const QByteArray &display, const QString &processes)
{
    const QByteArray number = localDisplayNumber(display);
    if (number.isEmpty())
        return true; // another host's server is nobody's to start
    const QDir folder(processes);
    if (!folder.exists())
        return true; // nothing can be told: the server is asked
    const QByteArray displayArgument = ':' + number;
    for (const QString &entry : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!entry.front().isDigit())
            continue;
        QFile commandLine(folder.filePath(entry + QStringLiteral("/cmdline")));
        if (commandLine.open(QIODevice::ReadOnly) && servesDisplay(commandLine.readAll(), displayArgument) &&
            !inAnotherRoot(folder, entry))
            return true;
    }
    return false;
}

} // namespace bitloom

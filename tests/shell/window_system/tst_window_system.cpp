// Which window system the editor asks Qt for: X where the session offers it and shows X programs
// pixel for pixel, natively where the compositor would enlarge them, and whatever the user named;
// and the style, the designed one unless the user named one; both as Qt's own arguments.
#include "shell/window_system/application_arguments.h"
#include "shell/window_system/window_system.h"

#include "support/command_line.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace bitloom;

namespace {

using Outputs = std::vector<WaylandOutput>;

// Builds one output for the rows below. With the third argument left out, the logical rectangle is
// a null QRect, which the rows use for a compositor without xdg-output.
WaylandOutput output(QSize devicePixels, int integerScale, QRect logical = {})
{
    return WaylandOutput{devicePixels, integerScale, logical};
}

// A 2560 x 2048 monitor, as the desktops were measured on, laid out at the compositor's scale.
WaylandOutput monitorAt(double scale, int integerScale)
{
    // The logical size is rounded to whole units, so at 1.5 the monitor is 1707 x 1365 (from
    // 1706.67 x 1365.33) and at 1.25 it is 2048 x 1638. The integer scale is passed separately
    // because it can't be derived here: both fractional scales are paired with 2.
    const QSize logical(qRound(2560 / scale), qRound(2048 / scale));
    return output(QSize(2560, 2048), integerScale, QRect(QPoint(), logical));
}

// What the session's servers answer (nothing: unreachable).
struct Session {
    // Two different cases: an empty optional is a Wayland server that can't be reached, an
    // optional with an empty list is one that answers but names no outputs. The rows cover both.
    std::optional<Outputs> outputs;
    std::optional<XScreen> xScreen; // what the X server answers, once running
    // It stands last with a default so that most rows can leave it out. The rows fill Session by
    // position, so a new member before it would shift their values.
    bool xRunning = true;            // false: the compositor starts it at the first connection
};

} // namespace

// Lets the test data columns hold these two types, so that QFETCH can read them back. The macro
// has to stand at global scope, after the types and before the first addColumn that uses them.
Q_DECLARE_METATYPE(WaylandOutput)
Q_DECLARE_METATYPE(Session)

class TestWindowSystem : public QObject {
    Q_OBJECT

private slots:
    // Each row a session as a desktop sets it up: its outputs as Wayland reports them, and the X
    // screen as XWayland shows it, with the Xft.dpi the desktop sets.
    void platformsToAsk_data()
    {
        // Each row must stream its values in exactly this order and with these types. The last
        // three are expectations: the platform list, where empty leaves the choice to Qt, and
        // whether the Wayland and X servers may be asked at all.
        QTest::addColumn<bool>("userChose");
        QTest::addColumn<QByteArray>("xDisplay");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<Session>("session");
        QTest::addColumn<QByteArray>("asked");
        QTest::addColumn<bool>("askedWayland");
        QTest::addColumn<bool>("askedX");

        const std::optional<Outputs> unscaled = Outputs{monitorAt(1, 1)};
        const std::optional<Outputs> at2 = Outputs{monitorAt(2, 2)};
        const std::optional<Outputs> at1_5 = Outputs{monitorAt(1.5, 2)};
        const std::optional<Outputs> at1_25 = Outputs{monitorAt(1.25, 2)};
        // GNOME without its fractional layout lays monitors out in device pixels.
        const std::optional<Outputs> at2Physical = Outputs{output(QSize(2560, 2048), 2, QRect(0, 0, 2560, 2048))};
        // Wraps the answer in an optional so that a row can pass an empty one for a server that
        // doesn't answer. A dpi of 0 stands for an Xft.dpi that isn't set.
        const auto x = [](int width, int height, double dpi) { return std::optional<XScreen>(XScreen{{width, height}, dpi}); };
        // Qt tries the names in a list like this from left to right, so the second one is the
        // fallback when the first can't be loaded.
        const QByteArray xFirst("xcb;wayland");
        const QByteArray native("wayland;xcb");

        // Without a Wayland display there is no compositor to enlarge anything, so X comes first
        // and no server is asked, although this session would answer.
        QTest::newRow("X11 session") << false << QByteArray(":0") << QByteArray() << Session{unscaled, x(2560, 2048, 96)} << xFirst << false << false;
        QTest::newRow("remote X display") << false << QByteArray("host:10.0") << QByteArray() << Session{unscaled, x(2560, 2048, 96)} << xFirst << false << false;
        // The session is scaled and X would be enlarged, yet with no X display there is nothing to
        // choose between. The result is empty and neither server is asked.
        QTest::newRow("no X server: Qt's own choice") << false << QByteArray() << QByteArray("wayland-0") << Session{at2, x(1280, 1024, 96)} << QByteArray() << false << false;
        // Both displays are set and the session is one where native would win, so only the user's
        // choice can account for the empty result.
        QTest::newRow("the user's choice holds") << true << QByteArray(":0") << QByteArray("wayland-0") << Session{at2, x(1280, 1024, 96)} << QByteArray() << false << false;
        QTest::newRow("the user's choice without X") << true << QByteArray() << QByteArray() << Session{unscaled, x(2560, 2048, 96)} << QByteArray() << false << false;
        // The Wayland answer settles it: with every output at scale 1 nothing is enlarged, so the
        // X server need not be asked.
        QTest::newRow("unscaled Wayland session: X, not asked") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                                << Session{unscaled, x(2560, 2048, 96)} << xFirst << true << false;
        QTest::newRow("Wayland unreachable: X") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                << Session{std::optional<Outputs>(), x(1280, 1024, 96)} << xFirst << true << false;
        QTest::newRow("no outputs: X") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{std::optional<Outputs>(Outputs{}), x(1280, 1024, 96)} << xFirst << true << false;

        // The X screen has the logical size, 1280 x 1024, not the 2560 x 2048 device pixels, so
        // each X pixel would be drawn as 2 x 2.
        QTest::newRow("KWin at 2, X enlarged") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2, x(1280, 1024, 96)} << native << true << true;
        // X wins in a scaled session when two things agree: the X screen spans the device pixels,
        // and Xft.dpi matches the scale, here 96 * 2 = 192.
        QTest::newRow("KWin at 2, X scales itself") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2, x(2560, 2048, 192)} << xFirst << true << true;
        QTest::newRow("KWin at 2, X in device pixels but Xft.dpi unset: small")
            << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2, x(2560, 2048, 0)} << native << true << true;
        QTest::newRow("KWin at 1.5, X enlarged") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at1_5, x(1707, 1365, 96)} << native << true << true;
        // The same two conditions at a fractional scale: 96 * 1.5 = 144. At 1.25 in the next row
        // it is 96 * 1.25 = 120.
        QTest::newRow("KWin at 1.5, X scales itself") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at1_5, x(2560, 2048, 144)} << xFirst << true << true;
        QTest::newRow("KWin at 1.25, X scales itself") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at1_25, x(2560, 2048, 120)} << xFirst << true << true;
        // The X screen is in device pixels, but 144 / 96 is 1.5 and not 1.25, so X programs would
        // come out too large. The pixel size alone is not enough for X.
        QTest::newRow("KWin at 1.25, Xft.dpi for another scale") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                                 << Session{at1_25, x(2560, 2048, 144)} << native << true << true;
        QTest::newRow("GNOME at 2, Xft.dpi as its settings daemon sets it")
            << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2, x(2560, 2048, 192)} << xFirst << true << true;
        QTest::newRow("GNOME at 2, no settings daemon: X sharp but half size")
            << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2, x(2560, 2048, 96)} << native << true << true;
        // Logical and device size are equal here, so their quotient would be 1 and the session
        // would look unscaled. The expected results of this row and the next hold only if the
        // integer scale of 2 is used instead.
        QTest::newRow("GNOME at 2, layout in device pixels") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                             << Session{at2Physical, x(2560, 2048, 192)} << xFirst << true << true;
        QTest::newRow("GNOME at 2, layout in device pixels, Xft.dpi 96")
            << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2Physical, x(2560, 2048, 96)} << native
            << true << true;
        // The reverse of a wrong Xft.dpi: 192 fits the scale of 2, but the screen has only the
        // logical 1280 x 1024 pixels and would still be enlarged.
        QTest::newRow("GNOME at 2, fractional layout") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2, x(1280, 1024, 192)} << native << true << true;
        // The X screen is twice the logical size, 2 * 1707 by 2 * 1365, which is more than the
        // 2560 x 2048 device pixels. The picture would be scaled down, so it isn't pixel for pixel
        // either.
        QTest::newRow("GNOME at 1.5, X at the next whole scale") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                                 << Session{at1_5, x(3414, 2730, 192)} << native << true << true;
        // XWayland started on demand (GNOME Shell in a systemd session), at the first start after
        // login: started by the question, it would answer before GNOME's settings daemon sets
        // its Xft.dpi, and the choice would differ from every later start's.
        QTest::newRow("GNOME at 2, layout in device pixels, X not started yet: native, X left alone")
            << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2Physical, x(2560, 2048, 0), false}
            << native << true << false;
        QTest::newRow("GNOME at 2, fractional layout, X not started yet") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                                          << Session{at2, x(1280, 1024, 0), false} << native << true << false;
        // If X were asked, its answer would fit and X would win, as in the row with the same
        // values and a running server. Native is expected because the check for a running server
        // comes before the question.
        QTest::newRow("KWin at 1.5, X scales itself, X not started yet") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                                         << Session{at1_5, x(2560, 2048, 144), false} << native << true << false;
        // In an unscaled session the X answer decides nothing, so platformsToAsk() also expects
        // that no running server is looked for.
        QTest::newRow("unscaled, X not started yet: X, which Qt starts") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                                         << Session{unscaled, x(2560, 2048, 0), false} << xFirst << true << false;
        // The X server runs but gives no answer. Unlike an unreachable Wayland server, which leads
        // to X, this leads to native, since the session is known to be scaled.
        QTest::newRow("X unreachable in a scaled session") << false << QByteArray(":1") << QByteArray("wayland-0") << Session{at2, std::optional<XScreen>()} << native << true << true;
        // With a null logical rectangle, the size an unscaled X screen would have can only come
        // from the mode and the integer scale: 2560 / 2 by 2048 / 2 is 1280 x 1024, which is what
        // X shows here.
        QTest::newRow("no xdg-output, at 2, X enlarged")
            << false << QByteArray(":1") << QByteArray("wayland-0") << Session{std::optional<Outputs>(Outputs{output({2560, 2048}, 2)}), x(1280, 1024, 96)} << native << true << true;
        QTest::newRow("no xdg-output, at 2, X scales itself")
            << false << QByteArray(":1") << QByteArray("wayland-0") << Session{std::optional<Outputs>(Outputs{output({2560, 2048}, 2)}), x(2560, 2048, 192)} << xFirst << true << true;

        // A laptop at 2 beside a monitor at 1: X programs scaled for one are wrong on the other.
        const Outputs twoScales{output({1920, 1080}, 1, QRect(0, 0, 1920, 1080)),
                                output({3840, 2160}, 2, QRect(1920, 0, 1920, 1080))};
        // The layout spans 3840 x 1080 logical units, so an X screen at 2 has 7680 x 2160 pixels.
        // Size and dpi would both fit a scale of 2, and still native is expected, because the
        // outputs don't share one scale.
        QTest::newRow("two outputs at 1 and 2") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                << Session{std::optional<Outputs>(twoScales), x(7680, 2160, 192)} << native
                                                << true << true;
        const Outputs bothAt2{output({3840, 2160}, 2, QRect(0, 0, 1920, 1080)),
                              output({3840, 2160}, 2, QRect(1920, 0, 1920, 1080))};
        // The same X screen as in the row before, but now both outputs are at 2. The size to
        // compare is that of the whole layout, 3840 x 1080 times 2, not that of a single output.
        QTest::newRow("two outputs at 2, X scales itself") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                           << Session{std::optional<Outputs>(bothAt2), x(7680, 2160, 192)} << xFirst << true << true;
        QTest::newRow("two outputs at 2, X enlarged") << false << QByteArray(":1") << QByteArray("wayland-0")
                                                      << Session{std::optional<Outputs>(bothAt2), x(3840, 1080, 96)} << native
                                                      << true << true;
    }

    // Runs the choice against a scripted session and checks two things: the platform list, and
    // which of the session's servers were touched on the way to it.
    void platformsToAsk()
    {
        QFETCH(bool, userChose);
        QFETCH(QByteArray, xDisplay);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(Session, session);
        QFETCH(QByteArray, asked);
        QFETCH(bool, askedWayland);
        QFETCH(bool, askedX);
        bool waylandWasAsked = false;
        bool xWasAsked = false;
        bool runningWasLookedFor = false;
        // The probe's three functions go in by position: the outputs, the X screen, whether X
        // runs. Each sets its flag before it answers, so a question counts even when the answer is
        // empty.
        const SessionProbe probe{[&] {
                                     waylandWasAsked = true;
                                     return session.outputs;
                                 },
                                 [&] {
                                     xWasAsked = true;
                                     return session.xScreen;
                                 },
                                 [&] {
                                     runningWasLookedFor = true;
                                     return session.xRunning;
                                 }};
        // The namespace has to be spelled out, because inside the class the plain name finds this
        // test method. The same holds for the other tests named after the function they call.
        QCOMPARE(bitloom::platformsToAsk(userChose, xDisplay, waylandDisplay, probe), asked);
        // Start-up asks a server only where its answer decides, and looks for a running X server
        // exactly where it would ask it.
        QCOMPARE(waylandWasAsked, askedWayland);
        QCOMPARE(xWasAsked, askedX);
        // A running server must be looked for in two cases: before X is asked, and where X was
        // left alone because it wasn't running, which shows as native with xRunning false. The
        // comparison is for equality, so a needless look fails as well, for instance in the
        // unscaled row with X not started.
        QCOMPARE(runningWasLookedFor, xWasAsked || (!session.xRunning && asked == QByteArray("wayland;xcb")));
    }

    // A process folder as /proc holds it: each process its command line, arguments ended by NUL.
    void xServerIsRunning_data()
    {
        QTest::addColumn<QStringList>("commandLines"); // arguments split by spaces
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("inAChroot"); // the processes' root is another folder than the test's
        // The server is the second process, started with its display as a separate argument. The
        // processes around it must not count as X servers.
        const QStringList gnome{"/usr/bin/gnome-shell --wayland", "/usr/bin/Xwayland :1 -rootless -noreset -listenfd 4",
                                "/usr/bin/bash"};
        const QStringList beforeXwayland{"/usr/bin/gnome-shell --wayland", "/usr/bin/bash"};
        QTest::newRow("XWayland serves the display") << gnome << QByteArray(":1") << true << false;
        QTest::newRow("with a screen number") << gnome << QByteArray(":1.0") << true << false;
        QTest::newRow("over the local socket") << gnome << QByteArray("unix:1") << true << false;
        QTest::newRow("not started yet") << beforeXwayland << QByteArray(":1") << false << false;
        QTest::newRow("another display's server") << gnome << QByteArray(":2") << false << false;
        // The display has to match a whole argument: ":1" is a prefix of ":10" but names another
        // server.
        QTest::newRow("a display number that begins another's") << QStringList{"Xwayland :10"} << QByteArray(":1") << false << false;
        QTest::newRow("Xorg of a display manager") << QStringList{"/usr/lib/xorg/Xorg :0 -seat seat0 -auth /run/a"} << QByteArray(":0") << true << false;
        // The second command line holds both a server's name and the display, but its program is
        // env. Only the first argument tells which program runs.
        QTest::newRow("a program that is no X server names the display")
            << QStringList{"/usr/bin/xdotool --display :1 key a", "/usr/bin/env Xwayland :1"} << QByteArray(":1") << false << false;
        // No X server is among the processes, and the expected answer is still true: the local
        // process list says nothing about a server on another host.
        QTest::newRow("another host's display") << beforeXwayland << QByteArray("host:10.0") << true << false;
        // The command lines are those of the first row. Only the root link differs, so a process
        // with a foreign root must not be taken for this display's server.
        QTest::newRow("XWayland of the same number in a chroot") << gnome << QByteArray(":1") << false << true;
    }

    void xServerIsRunning()
    {
        QFETCH(QStringList, commandLines);
        QFETCH(QByteArray, display);
        QFETCH(bool, running);
        QFETCH(bool, inAChroot);
        QTemporaryDir processes;
        QVERIFY(processes.isValid());
        QDir folder(processes.path());
        // Folders that are no process, as in /proc, are passed over.
        QVERIFY(folder.mkdir(QStringLiteral("self")));
        QVERIFY(folder.mkdir(QStringLiteral("net")));
        // The process folders are named 100, 101 and so on, since a process is a folder with a
        // number for a name.
        for (int i = 0; i < commandLines.size(); ++i) {
            const QString process = QString::number(100 + i);
            QVERIFY(folder.mkdir(process));
            // The file is local to the loop body, so it is closed, and its bytes written out,
            // before xServerIsRunning() reads the folder.
            QFile file(folder.filePath(process + QStringLiteral("/cmdline")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // "Xwayland :10" becomes "Xwayland", NUL, ":10", NUL. Because every space splits, a
            // row can't describe an argument that contains one.
            file.write(commandLines[i].toUtf8().replace(' ', '\0') + '\0');
            // Each process's root, as /proc links it: the test's own, or another folder.
            QVERIFY(QFile::link(inAChroot ? processes.path() : QStringLiteral("/"),
                                folder.filePath(process + QStringLiteral("/root"))));
        }
        // Gives self the same root as the test, so it can't be passed over merely for a missing or
        // foreign root.
        QVERIFY(QFile::link(QStringLiteral("/"), folder.filePath(QStringLiteral("self/root"))));
        QCOMPARE(bitloom::xServerIsRunning(display, processes.path()), running);
    }

    void outputScale_data()
    {
        QTest::addColumn<WaylandOutput>("output");
        QTest::addColumn<double>("scale");
        QTest::newRow("unscaled") << monitorAt(1, 1) << 1.0;
        QTest::newRow("2") << monitorAt(2, 2) << 2.0;
        // 2560 / 1707 is about 1.4997 and 2048 / 1365 about 1.5004, so the exact scale can't be
        // recovered from the rounded sizes. The tolerance in outputScale() allows for this.
        QTest::newRow("1.5, logical size rounded") << monitorAt(1.5, 2) << 1.5;
        QTest::newRow("1.25") << monitorAt(1.25, 2) << 1.25;
        QTest::newRow("layout in device pixels: the integer scale")
            << output({2560, 2048}, 2, QRect(0, 0, 2560, 2048)) << 2.0;
        QTest::newRow("no xdg-output: the integer scale") << output({2560, 2048}, 3) << 3.0;
        // An empty QSize is invalid, so there are no device pixels to divide. The expected scale
        // is 1 even though the integer scale says 2.
        QTest::newRow("no mode") << output({}, 2, QRect(0, 0, 1280, 1024)) << 1.0;
    }

    void outputScale()
    {
        QFETCH(WaylandOutput, output);
        QFETCH(double, scale);
        // QCOMPARE on doubles would be too strict for the rounding of logical sizes. A margin of
        // 0.005 lets an error of about 0.0004 at 1.5 pass and still tells 1.25 from 1.5. The
        // message shows the scale that was computed.
        QVERIFY2(qAbs(bitloom::outputScale(output) - scale) < 0.005,
                 qPrintable(QString::number(bitloom::outputScale(output))));
    }

    // The choices reach Qt as arguments after the program's name; the user's own arguments
    // follow unchanged, and the environment is not touched: a desktop's QT_STYLE_OVERRIDE yields
    // to the designed style without being dropped.
    void arguments_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QByteArray>("platformVariable");
        QTest::addColumn<QByteArray>("styleVariable");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QStringList>("handedToQt");
        QTest::addColumn<bool>("userChoseStyle");
        // An empty value means that the variable is not set at all: arguments() removes it from
        // the environment instead of setting it to an empty string.
        const QByteArray none;
        QTest::newRow("X session") << QStringList{"bitloom"} << none << none << QByteArray(":0")
                                   << QStringList{"bitloom", "-platform", "xcb;wayland", "-style", "fusion"} << false;
        QTest::newRow("the user's arguments after ours")
            << QStringList{"bitloom", "-stylesheet", "look.qss", "picture.wbmp"} << none << none << QByteArray(":0")
            << QStringList{"bitloom", "-platform", "xcb;wayland", "-style", "fusion", "-stylesheet", "look.qss",
                           "picture.wbmp"}
            << false;
        // The platform is still chosen for the user, but no second -style is added, and the user's
        // own stays where it was among the arguments.
        QTest::newRow("the user's -style") << QStringList{"bitloom", "-style", "Windows", "picture.wbmp"} << none
                                           << none << QByteArray(":0")
                                           << QStringList{"bitloom", "-platform", "xcb;wayland", "-style", "Windows",
                                                          "picture.wbmp"}
                                           << true;
        // With no display no -platform is added, and the style is the user's, so the arguments
        // must come out exactly as given.
        QTest::newRow("the user's -style=") << QStringList{"bitloom", "-style=windows"} << none << none << none
                                            << QStringList{"bitloom", "-style=windows"} << true;
        QTest::newRow("the desktop's QT_STYLE_OVERRIDE")
            << QStringList{"bitloom"} << none << QByteArray("Adwaita-Dark") << QByteArray(":0")
            << QStringList{"bitloom", "-platform", "xcb;wayland", "-style", "fusion"} << false;
        QTest::newRow("the user's -platform")
            << QStringList{"bitloom", "-platform", "wayland"} << none << none << QByteArray(":0")
            << QStringList{"bitloom", "-style", "fusion", "-platform", "wayland"} << false;
        // The variable counts as the user's choice like the option does, so no -platform is added;
        // on the command line it would override the variable.
        QTest::newRow("the user's QT_QPA_PLATFORM") << QStringList{"bitloom"} << QByteArray("wayland") << none
                                                    << QByteArray(":0") << QStringList{"bitloom", "-style", "fusion"}
                                                    << false;
        QTest::newRow("no X server") << QStringList{"bitloom"} << none << none << none
                                     << QStringList{"bitloom", "-style", "fusion"} << false;
    }

    void arguments()
    {
        QFETCH(QStringList, given);
        QFETCH(QByteArray, platformVariable);
        QFETCH(QByteArray, styleVariable);
        QFETCH(QByteArray, display);
        QFETCH(QStringList, handedToQt);
        QFETCH(bool, userChoseStyle);
        // The keepers must be made before the first change below. They restore the variables when
        // the method is left, also when a failed QCOMPARE returns early, so one row can't affect
        // the next.
        const EnvironmentKeeper keepPlatform("QT_QPA_PLATFORM");
        const EnvironmentKeeper keepStyle("QT_STYLE_OVERRIDE");
        const EnvironmentKeeper keepDisplay("DISPLAY");
        const EnvironmentKeeper keepWayland("WAYLAND_DISPLAY");
        setVariable("QT_QPA_PLATFORM", !platformVariable.isEmpty(), platformVariable);
        setVariable("QT_STYLE_OVERRIDE", !styleVariable.isEmpty(), styleVariable);
        setVariable("DISPLAY", !display.isEmpty(), display);
        // Unset for every row, so that the expected arguments don't depend on the desktop the test
        // happens to run in.
        qunsetenv("WAYLAND_DISPLAY");
        std::vector<QByteArray> bytes;
        for (const QString &argument : given)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char *> argv;
        // The loop goes by reference and starts only when the vector is complete. The pointers
        // must lead into the stored arrays: data() on a copy would detach it and leave a pointer
        // to freed memory.
        for (QByteArray &argument : bytes)
            argv.push_back(argument.data());
        // argv ends with a null pointer as in a C main(), and the count passed below doesn't
        // include it. The list handed on must keep this rule too, which is checked at index
        // argc().
        argv.push_back(nullptr);

        ApplicationArguments arguments(int(given.size()), argv.data());
        QStringList handed;
        for (int i = 0; i < arguments.argc(); ++i)
            handed << QString::fromLocal8Bit(arguments.argv()[i]);
        QCOMPARE(handed, handedToQt);
        QCOMPARE(arguments.argv()[arguments.argc()], nullptr);
        QCOMPARE(arguments.userChoseStyle(), userChoseStyle);
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platformVariable);
        // qgetenv() returns an empty array both for an unset and for an empty variable, so a
        // second check is needed to see that an unset one wasn't set to nothing.
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !platformVariable.isEmpty());
        QCOMPARE(qgetenv("QT_STYLE_OVERRIDE"), styleVariable);
        QCOMPARE(qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"), !styleVariable.isEmpty());
    }

    void commandLineNamesPlatform_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("names");
        QTest::newRow("none") << QStringList{"bitloom"} << false;
        QTest::newRow("-platform wayland") << QStringList{"bitloom", "-platform", "wayland"} << true;
        QTest::newRow("--platform xcb") << QStringList{"bitloom", "--platform", "xcb"} << true;
        QTest::newRow("after another option") << QStringList{"bitloom", "-style", "Fusion", "-platform", "xcb"} << true;
        // The option names a platform only together with a value, so as the last argument it
        // doesn't count.
        QTest::newRow("-platform without a value") << QStringList{"bitloom", "-platform"} << false;
        // Here the word is the value of -style and has no dash, so it must not be read as the
        // platform option.
        QTest::newRow("a value that reads like the option") << QStringList{"bitloom", "-style", "platform"} << false;
    }

    void commandLineNamesPlatform()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, names);
        const test::CommandLine commandLine(arguments);
        QCOMPARE(bitloom::commandLineNamesPlatform(commandLine.argc(), commandLine.argv()), names);
    }

    void commandLineNamesStyle_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("names");
        QTest::newRow("none") << QStringList{"bitloom"} << false;
        QTest::newRow("-style NAME") << QStringList{"bitloom", "-style", "Windows"} << true;
        QTest::newRow("--style NAME") << QStringList{"bitloom", "--style", "Windows"} << true;
        QTest::newRow("-style=NAME") << QStringList{"bitloom", "-style=Windows"} << true;
        QTest::newRow("--style=NAME") << QStringList{"bitloom", "--style=Windows"} << true;
        QTest::newRow("after another option") << QStringList{"bitloom", "-platform", "xcb", "-style", "fusion"} << true;
        QTest::newRow("-style without a value") << QStringList{"bitloom", "-style"} << false;
        // An equals sign with nothing after it names no style, just like the bare option in the
        // row before.
        QTest::newRow("-style= without a value") << QStringList{"bitloom", "-style="} << false;
        // "-stylesheet" begins with "-style", so a match on the prefix would be wrong: the name
        // must end there or be followed by an equals sign.
        QTest::newRow("a style sheet") << QStringList{"bitloom", "-stylesheet", "look.qss"} << false;
        QTest::newRow("a style sheet with =") << QStringList{"bitloom", "-stylesheet=look.qss"} << false;
        QTest::newRow("a file named like the option") << QStringList{"bitloom", "style"} << false;
    }

    void commandLineNamesStyle()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, names);
        const test::CommandLine commandLine(arguments);
        QCOMPARE(bitloom::commandLineNamesStyle(commandLine.argc(), commandLine.argv()), names);
    }

private:
    // Sets or removes a variable; the value is ignored when it is removed. It is static so that
    // the nested EnvironmentKeeper can call it without a test object, and it stays out of the
    // slots so that Qt Test doesn't run it as a test.
    static void setVariable(const char *name, bool set, const QByteArray &value)
    {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    // Puts a variable of the test's own environment back as it found it.
    class EnvironmentKeeper {
    public:
        // Whether the variable was set is stored beside its value, because the value alone can't
        // tell unset from empty, and putting back an empty string would change the environment.
        explicit EnvironmentKeeper(const char *name)
            : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
        {}
        ~EnvironmentKeeper() { setVariable(m_name, m_wasSet, m_value); }
        // A copy would put the variable back a second time when it is destroyed, possibly over a
        // value set in between.
        EnvironmentKeeper(const EnvironmentKeeper &) = delete;
        EnvironmentKeeper &operator=(const EnvironmentKeeper &) = delete;

    private:
        // Only the pointer is kept, so the name must outlive the keeper. The string literals
        // passed in arguments() do.
        const char *m_name;
        bool m_wasSet;
        QByteArray m_value;
    };
};

// Runs the tests with a QCoreApplication, so no platform plugin is loaded and no display is
// needed. The sessions and process folders are all made up by the tests.
QTEST_GUILESS_MAIN(TestWindowSystem)
#include "tst_window_system.moc"

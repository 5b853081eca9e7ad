// Which window system the editor asks Qt for: X where the session offers it, unless the user
// named a platform.
#include "shell/platform/window_system.h"

#include "support/command_line.h"

#include <QTest>

using namespace bitloom;

class TestWindowSystem : public QObject {
    Q_OBJECT

private slots:
    void platformsToAsk_data()
    {
        QTest::addColumn<bool>("userChose");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("asked");
        QTest::newRow("X11 session") << false << QByteArray(":0") << QByteArray("xcb;wayland");
        QTest::newRow("Wayland session with XWayland") << false << QByteArray(":1") << QByteArray("xcb;wayland");
        QTest::newRow("remote X display") << false << QByteArray("host:10.0") << QByteArray("xcb;wayland");
        QTest::newRow("no X server: Qt's own choice, Wayland in a Wayland session")
            << false << QByteArray() << QByteArray();
        QTest::newRow("the user's choice holds") << true << QByteArray(":0") << QByteArray();
        QTest::newRow("the user's choice without X") << true << QByteArray() << QByteArray();
    }

    void platformsToAsk()
    {
        QFETCH(bool, userChose);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, asked);
        QCOMPARE(bitloom::platformsToAsk(userChose, display), asked);
    }

    void commandLineNamesPlatform_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("names");
        QTest::newRow("none") << QStringList{"bitloom"} << false;
        QTest::newRow("-platform wayland") << QStringList{"bitloom", "-platform", "wayland"} << true;
        QTest::newRow("--platform xcb") << QStringList{"bitloom", "--platform", "xcb"} << true;
        QTest::newRow("after another option") << QStringList{"bitloom", "-style", "Fusion", "-platform", "xcb"} << true;
        QTest::newRow("-platform without a value") << QStringList{"bitloom", "-platform"} << false;
        QTest::newRow("a value that reads like the option") << QStringList{"bitloom", "-style", "platform"} << false;
    }

    void commandLineNamesPlatform()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, names);
        const test::CommandLine commandLine(arguments);
        QCOMPARE(bitloom::commandLineNamesPlatform(commandLine.argc(), commandLine.argv()), names);
    }

    // The choice goes to Qt through the environment, where Qt reads it; a choice already there stays.
    void chooseWindowSystem_data()
    {
        QTest::addColumn<QByteArray>("platformBefore");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("platformAfter");
        QTest::newRow("nothing chosen, X offered") << QByteArray() << QByteArray(":0") << QByteArray("xcb;wayland");
        QTest::newRow("nothing chosen, no X") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("Wayland chosen") << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland");
    }

    void chooseWindowSystem()
    {
        QFETCH(QByteArray, platformBefore);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platformAfter);
        const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
        const QByteArray savedDisplay = qgetenv("DISPLAY");
        auto set = [](const char *name, const QByteArray &value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("QT_QPA_PLATFORM", platformBefore);
        set("DISPLAY", display);
        const char *argv[] = {"bitloom"};
        bitloom::chooseWindowSystem(1, argv);
        const QByteArray after = qgetenv("QT_QPA_PLATFORM");
        set("QT_QPA_PLATFORM", savedPlatform);
        set("DISPLAY", savedDisplay);
        QCOMPARE(after, platformAfter);
    }
};

QTEST_GUILESS_MAIN(TestWindowSystem)
#include "tst_window_system.moc"

// Which window system the editor asks Qt for: X where the session offers it, unless the user
// named a platform.
#include "shell/platform/window_system.h"

#include "support/command_line.h"

#include <QTest>

using namespace bitloom;

// Tests the choice in three steps: the decision from plain values, the reading of the command
// line, and the two joined through the real environment. The slots share their names with the
// functions they test, hence the bitloom:: in the calls; without it a slot would find itself.
class TestWindowSystem : public QObject {
    Q_OBJECT

private slots:
    // An empty "asked" means that Qt is asked for nothing in particular. Any of the displays given
    // here leads to the same answer; what counts is whether there is one and whether the user
    // chose.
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
        // The option counts when a value follows it; as the last argument it names no platform.
        QTest::newRow("-platform without a value") << QStringList{"bitloom", "-platform"} << false;
        // Here "platform" is the value of -style and has no dash, so it must not be taken for the
        // option.
        QTest::newRow("a value that reads like the option") << QStringList{"bitloom", "-style", "platform"} << false;
    }

    void commandLineNamesPlatform()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, names);
        const test::CommandLine commandLine(arguments);
        QCOMPARE(bitloom::commandLineNamesPlatform(commandLine.argc(), commandLine.argv()), names);
    }

    // The choice goes to Qt through the environment, where Qt reads it; a choice already there
    // stays. Once the application exists the environment is put back as it was, unset or set
    // (also set and empty), for the programs the editor starts.
    void chooseWindowSystem_data()
    {
        // A flag of its own, because an empty QByteArray cannot tell an unset variable from one
        // set to nothing.
        QTest::addColumn<bool>("platformWasSet");
        QTest::addColumn<QByteArray>("platformBefore");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("platformAsked");
        QTest::newRow("nothing chosen, X offered")
            << false << QByteArray() << QByteArray(":0") << QByteArray("xcb;wayland");
        // An empty value counts as no choice, so X is asked for; afterwards the variable must
        // exist again, still empty.
        QTest::newRow("set but empty, X offered")
            << true << QByteArray("") << QByteArray(":0") << QByteArray("xcb;wayland");
        QTest::newRow("nothing chosen, no X") << false << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("Wayland chosen") << true << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland");
    }

    void chooseWindowSystem()
    {
        QFETCH(bool, platformWasSet);
        QFETCH(QByteArray, platformBefore);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platformAsked);
        // Both keepers are made before the variables change. Their destructors also run when a
        // failed QCOMPARE returns early, so no row leaks its environment into the next.
        const EnvironmentKeeper keepPlatform("QT_QPA_PLATFORM");
        const EnvironmentKeeper keepDisplay("DISPLAY");
        setVariable("QT_QPA_PLATFORM", platformWasSet, platformBefore);
        // A row with an empty display stands for a session without X, where DISPLAY is not set at
        // all.
        setVariable("DISPLAY", !display.isEmpty(), display);
        // The program name alone, so the command line names no platform and the environment
        // decides.
        const char *argv[] = {"bitloom"};

        const WindowSystemChoice choice = bitloom::chooseWindowSystem(1, argv);
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platformAsked);
        choice.putBackEnvironment();
        // qgetenv() gives an empty array both for an unset and for an empty variable, so the set
        // state is checked separately.
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), platformWasSet);
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platformBefore);
    }

private:
    // Static, so that EnvironmentKeeper can call it without a test object.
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
        // Keeps the pointer and not a copy of the name, so the name must outlive the keeper; the
        // string literals passed here do.
        explicit EnvironmentKeeper(const char *name)
            : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
        {}
        ~EnvironmentKeeper() { setVariable(m_name, m_wasSet, m_value); }
        // A copy would put the variable back a second time, perhaps over a newer value.
        EnvironmentKeeper(const EnvironmentKeeper &) = delete;
        EnvironmentKeeper &operator=(const EnvironmentKeeper &) = delete;

    private:
        const char *m_name;
        bool m_wasSet;
        QByteArray m_value;
    };
};

// Runs without a GUI application, so the test itself connects to no window system while it changes
// the variables that choose one.
QTEST_GUILESS_MAIN(TestWindowSystem)
#include "tst_window_system.moc"

// The window natively on Wayland, on the compositor that wayland_start.sh starts: it is shown,
// keeps answering the compositor, and a close request from the compositor ends the program
// with status 0, as in main(). The window goes without a title bar of Qt's here (see initMain).
#include "shell/app/application.h"
#include "shell/window/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace bitloom;

namespace {

// Counts the paints the platform asks for, which on Wayland come with the compositor's frame
// callbacks.
class UpdateCounter : public QObject {
public:
    int updates = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++updates;
        return false;
    }
};

} // namespace

class TestWaylandStart : public QObject {
    Q_OBJECT

public:
    // Without a title bar of Qt's own. Qt's Wayland plug-in asks its GL buffer integration
    // whether it can draw one, and that loads EGL and Mesa's driver, which the window (painted
    // through shared memory) never uses. The driver keeps allocations in its own globals and is
    // unloaded at exit, after which LeakSanitizer sees them unreferenced and cannot name their
    // frames. Without the question nothing of GL is loaded, wherever it is installed.
    static void initMain() { qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"); }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        configureApplication(*qApp);
    }

    void showsItsWindowAndEndsOnACloseRequest()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, 10000));
        QWindow *window = form.windowHandle();

        // Repaints keep coming, one for each frame the compositor grants.
        UpdateCounter counter;
        window->installEventFilter(&counter);
        for (int frame = 1; frame <= 3; ++frame) {
            window->requestUpdate();
            QTRY_COMPARE_WITH_TIMEOUT(counter.updates, frame, 5000);
        }
        QVERIFY(window->isExposed());

        // xdg_toplevel.close reaches the window as this close event; with no unsaved image the
        // window closes, the last one, and the event loop ends with 0.
        bool accepted = false;
        QTimer::singleShot(0, window, [&] {
            QCloseEvent close;
            QCoreApplication::sendEvent(window, &close);
            accepted = close.isAccepted();
        });
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(accepted);
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestWaylandStart)
#include "tst_wayland_start.moc"

// Keys through a real X server (Xvfb, with no window manager), with xdotool as the user's hand:
// with nobody to give the window the keyboard, it takes it itself.
#include "shell/app/application.h"
#include "support/window_mouse.h"
#include "support/x_pointer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <thread>

using namespace bitloom;
using namespace bitloom::test;

class TestWindowKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        configureApplication(*qApp);
    }

    // With no window manager to give it the keyboard, the window takes it itself when it
    // opens and when a dialog over it closes, so that keys typed then reach the width entry
    // with its text selected and Tab moves on: the run that chooses a size by the keyboard
    // alone, right at start or after the About box.
    void keyboardWithoutAWindowManager_data()
    {
        QTest::addColumn<QStringList>("before"); // xdotool's arguments, run while the window works
        QTest::newRow("right after start") << QStringList{};
        // Alt+I, Enter on About Bitloom, and Enter on the box's OK.
        QTest::newRow("after the About box")
            << QStringList{"key", "alt+i", "sleep", "0.5", "key", "Return", "sleep", "0.8", "key", "Return"};
    }

    void keyboardWithoutAWindowManager()
    {
        QFETCH(QStringList, before);
        Editor editor;
        QTRY_VERIFY(editor.form->isActiveWindow());
        if (!before.isEmpty()) {
            // From a thread of its own: the About box's modal loop runs on this one meanwhile.
            std::atomic<bool> done = false;
            QString complaint;
            std::thread hand([&] {
                complaint = runXdotool(before);
                done = true;
            });
            const bool finished = QTest::qWaitFor([&] { return done.load(); }, 20000);
            hand.join();
            QVERIFY(finished);
            QCOMPARE(complaint, QString());
        }
        QTRY_VERIFY(!QApplication::activeModalWidget() && editor.form->isActiveWindow());
        // One xdotool run a step: "type" takes every argument after it for text.
        for (const QStringList &step : {QStringList{"type", "24"}, QStringList{"key", "Tab"}, QStringList{"type", "16"},
                                        QStringList{"key", "Return"}})
            QCOMPARE(runXdotool(step), QString());
        QTRY_COMPARE(editor.form->document().ImageWidth, 24);
        QCOMPARE(editor.form->document().ImageHeight, 16);
        QCOMPARE(editor.find<QLineEdit>("Korkeus")->text(), QStringLiteral("16"));
    }
};

QTEST_MAIN(TestWindowKeyboard)
#include "tst_window_keyboard.moc"

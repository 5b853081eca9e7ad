// The windows keep their fixed size whoever asks to maximize them. Qt's own title bar on GNOME
// (Wayland) maximizes a window with QWindow::setWindowStates, whatever its flags and size limits
// say; the offscreen platform window, like a compositor that grants it, then gives the window
// the screen's size. So each request here is made as the title bar makes it, and the window
// must neither grow nor stay maximized.
#include "shell/dialogs/dialogs.h"
#include "shell/window/main_form.h"
#include "support/scripted_dialogs.h"
#include "support/watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace bitloom;

namespace {

using Ask = std::function<void(QWidget &)>;

// Every size the window is given, from the window system or from Qt.
class SizeLog : public QObject {
public:
    explicit SizeLog(QWidget &window) { window.installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent *>(event)->size();
        return false;
    }
};

// Asks `window`, shown, to be larger as `ask` does, and checks that it keeps `fixed`.
void checkKeepsItsSize(QWidget &window, const Ask &ask, QSize fixed)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), fixed);
    // The set-up: a maximized window here would be larger than it is.
    const QSize available = window.screen()->availableGeometry().size();
    QVERIFY2(available.width() > fixed.width() && available.height() > fixed.height(),
             "the screen is not larger than the window: a maximized window could not grow");
    SizeLog log(window);
    ask(window);
    // The window system's answers, which the offscreen platform posts.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
    for (QSize size : log.sizes)
        QVERIFY2(size.width() <= fixed.width() && size.height() <= fixed.height(),
                 qPrintable(QStringLiteral("the window was made %1 x %2").arg(size.width()).arg(size.height())));
    QCOMPARE(window.size(), fixed);
    QCOMPARE(window.windowHandle()->size(), fixed);
    QVERIFY2(!(window.windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)),
             "the window stays maximized or full screen");
    QVERIFY2(!(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)),
             "the widget stays maximized or full screen");
    QVERIFY(window.isVisible());
}

} // namespace

Q_DECLARE_METATYPE(Ask)

class TestNoMaximize : public QObject {
    Q_OBJECT

private:
    // As Qt's Adwaita title bar does on a double click or its maximize button, and as Qt's own
    // calls do.
    static QList<QPair<const char *, Ask>> ways()
    {
        return {
            {"title bar", Ask([](QWidget &w) {
                 w.windowHandle()->setWindowStates(w.windowHandle()->windowStates() ^ Qt::WindowMaximized);
             })},
            {"full screen", Ask([](QWidget &w) { w.windowHandle()->setWindowStates(Qt::WindowFullScreen); })},
            {"widget maximized", Ask([](QWidget &w) { w.showMaximized(); })},
        };
    }

    static void addWays()
    {
        QTest::addColumn<Ask>("ask");
        for (const auto &[name, ask] : ways())
            QTest::newRow(name) << ask;
    }

private slots:
    void mainWindow_data() { addWays(); }
    void mainWindow()
    {
        QFETCH(Ask, ask);
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        checkKeepsItsSize(form, ask, QSize(729, 539));
    }

    void aboutBox_data() { addWays(); }
    void aboutBox()
    {
        QFETCH(Ask, ask);
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *about = form.findChild<QDialog *>(QStringLiteral("AboutBox"));
        QVERIFY(about);
        about->show();
        checkKeepsItsSize(*about, ask, QSize(217, 186));
        about->close();
    }

    // Qt's message boxes while they wait for their answer: the save prompt, the replace
    // question and the error box.
    void messageBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Ask>("ask");
        for (const QString &box : {QStringLiteral("save prompt"), QStringLiteral("replace"), QStringLiteral("error")})
            for (const auto &[name, ask] : ways())
                QTest::addRow("%s, %s", qPrintable(box), name) << box << ask;
    }

    void messageBoxes()
    {
        QFETCH(QString, box);
        QFETCH(Ask, ask);
        const test::Watchdog watchdog(std::chrono::seconds(20), std::chrono::seconds(60));
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            QWidget *prompt = QApplication::activeModalWidget();
            if (prompt) {
                shown = true;
                const QSize fixed = prompt->size();
                checkKeepsItsSize(*prompt, ask, fixed);
                prompt->close();
            }
        });
        QtDialogs dialogs;
        if (box == QStringLiteral("save prompt"))
            dialogs.askSaveChanges(&form, QPoint(-1, -1));
        else if (box == QStringLiteral("replace"))
            dialogs.askReplace(&form, QStringLiteral("/tmp/picture.wbmp"));
        else
            dialogs.showError(&form, QStringLiteral("The file could not be written."));
        QVERIFY2(shown, "the box was not shown");
    }
};

QTEST_MAIN(TestNoMaximize)
#include "tst_no_maximize.moc"

// The menus of the menu bar pick an item with the left button and the keyboard only: another
// button released over an open menu's item triggers nothing and leaves the menu as it was.
// Driven through the real menu bar and menus, with Qt Test events offscreen and, run again on
// Xvfb, with xdotool through a real X server.
#include "support/watchdog.h"
#include "support/window_mouse.h"
#include "support/x_pointer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace bitloom;
using namespace bitloom::test;

namespace {

Qt::MouseButton buttonNamed(const QString &name)
{
    if (name == QLatin1String("left"))
        return Qt::LeftButton;
    if (name == QLatin1String("right"))
        return Qt::RightButton;
    if (name == QLatin1String("middle"))
        return Qt::MiddleButton;
    if (name == QLatin1String("back"))
        return Qt::BackButton;
    qFatal("no button named %s", qPrintable(name));
}

// Where a point of `menu` lies in the window the events go to.
QPoint inTarget(QWindow *target, QMenu *menu, QPoint menuPosition)
{
    return target->mapFromGlobal(menu->mapToGlobal(menuPosition));
}

// Steps: "press B", "release B", "click B", "dclick B", "key return", "key down" (B a button).
void runSteps(const QStringList &steps, QWindow *target, QMenu *menu, QPoint at)
{
    for (const QString &step : steps) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString what = step.section(QLatin1Char(' '), 1);
        const QPoint position = inTarget(target, menu, at);
        if (verb == QLatin1String("key"))
            QTest::keyClick(menu, what == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Down);
        else if (verb == QLatin1String("press"))
            QTest::mousePress(target, buttonNamed(what), Qt::NoModifier, position);
        else if (verb == QLatin1String("release"))
            QTest::mouseRelease(target, buttonNamed(what), Qt::NoModifier, position);
        else if (verb == QLatin1String("click"))
            QTest::mouseClick(target, buttonNamed(what), Qt::NoModifier, position);
        else if (verb == QLatin1String("dclick"))
            QTest::mouseDClick(target, buttonNamed(what), Qt::NoModifier, position);
        else
            qFatal("no step %s", qPrintable(step));
    }
}

struct OpenMenu {
    QMenu *menu;
    QAction *item;
};

} // namespace

class TestMenuButtons : public QObject {
    Q_OBJECT

private:
    // Opens `menuName` by a left click on its title and points at `itemName` in it.
    static OpenMenu openAndPoint(Editor &editor, const char *menuName, const char *itemName, bool *ok)
    {
        *ok = false;
        auto *bar = editor.find<QMenuBar>("MainMenu1");
        auto *menu = editor.find<QMenu>(menuName);
        QAction *item = editor.find<QAction>(itemName);
        QWindow *window = editor.form->windowHandle();
        const QPoint title = bar->mapTo(editor.form.get(), bar->actionGeometry(menu->menuAction()).center());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, title);
        if (!QTest::qWaitFor([&] { return menu->isVisible() && menu->windowHandle(); }))
            return {menu, item};
        // A menu takes the pointer's item only once the pointer has moved some way from where
        // the menu opened.
        const QPoint at = menu->actionGeometry(item).center();
        for (int step = 4; step >= 0 && menu->activeAction() != item; --step)
            QTest::mouseMove(menu->windowHandle(), at + QPoint(step, 0));
        *ok = QTest::qWaitFor([&] { return menu->activeAction() == item; });
        return {menu, item};
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void onlyTheLeftButtonAndTheKeyboardPick_data()
    {
        QTest::addColumn<bool>("throughMainWindow"); // else straight to the menu's own window
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("ignored"); // steps that must leave the menu as it was
        QTest::addColumn<QStringList>("pick"); // the steps that then pick the item
        struct Case {
            const char *name, *menu, *item;
            QStringList ignored, pick;
        };
        // clang-format off
        const Case cases[] = {
            {"right click, left click", "Demo1", "Exit", {"click right"}, {"click left"}},
            {"middle click, left click", "Demo1", "Exit", {"click middle"}, {"click left"}},
            {"back click, left click", "Demo1", "New", {"click back"}, {"click left"}},
            {"right double click, left click", "Demo1", "Exit", {"dclick right"}, {"click left"}},
            {"every other button at once, left click", "Demo1", "Exit",
             {"press right", "press middle", "press back", "release back", "release middle", "release right"}, {"click left"}},
            {"back released while left held, left released", "Demo1", "Exit", {"press left", "click back"}, {"release left"}},
            {"right released while left held, left released", "Info1", "AboutBitloom", {"press left", "press right", "release right"}, {"release left"}},
            {"middle click, left click on Undo", "Editti", "Undo", {"click middle"}, {"click left"}},
            {"right click, Enter", "Demo1", "Exit", {"click right"}, {"key return"}},
            {"middle click, Down, Enter", "Demo1", "Save", {"click middle"}, {"key down", "key return"}},
        };
        // clang-format on
        for (bool throughMainWindow : {false, true})
            for (const Case &c : cases)
                QTest::addRow("%s, %s", throughMainWindow ? "through the main window" : "to the menu", c.name)
                    << throughMainWindow << QString::fromLatin1(c.menu) << QString::fromLatin1(c.item) << c.ignored
                    << c.pick;
    }

    void onlyTheLeftButtonAndTheKeyboardPick()
    {
        QFETCH(bool, throughMainWindow);
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QStringList, ignored);
        QFETCH(QStringList, pick);
        Editor editor;
        editor.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.form.get()));
        // Save is enabled in the drawing state only, and Down from New lands on it; Undo once
        // something is drawn.
        editor.applySize(QStringLiteral("8"), QStringLiteral("8"));
        editor.mouse.clickWidget(editor.find<QWidget>("Pen"));
        editor.mouse.click(Qt::LeftButton, QPoint(3, 3));
        QVERIFY(editor.find<QAction>("Undo")->isEnabled());
        // The About box is modal: closed as soon as it is up.
        QTimer closer;
        closer.callOnTimeout([] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        closer.start(50);
        const bool keyDown = pick.contains(QStringLiteral("key down"));
        bool pointed = false;
        const OpenMenu open = openAndPoint(editor, qPrintable(menu), keyDown ? "New" : qPrintable(item), &pointed);
        QVERIFY2(pointed, "the menu did not open with the pointer on the item");
        QAction *target = editor.find<QAction>(qPrintable(item));
        QSignalSpy triggered(target, &QAction::triggered);
        QWindow *window = throughMainWindow ? editor.form->windowHandle() : open.menu->windowHandle();
        const QPoint at = open.menu->actionGeometry(open.item).center();

        runSteps(ignored, window, open.menu, at);
        QCoreApplication::processEvents();
        QCOMPARE(triggered.count(), 0);
        QVERIFY(open.menu->isVisible());
        QCOMPARE(open.menu->activeAction(), open.item);
        QVERIFY(editor.form->isVisible());

        runSteps(pick, window, open.menu, at);
        QTRY_COMPARE(triggered.count(), 1);
        QTRY_VERIFY(!open.menu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTest::qWait(50);
        QCOMPARE(triggered.count(), 1);
    }

    // A press outside an open menu closes it without picking, as Qt's menus do, but for one of
    // another button on the menu bar, which the bar ignores and the menu passes on to it. The
    // menu then still picks with a left click.
    void pressOutside_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("onTitle"); // on the menu's own title, else on the size group
        QTest::addColumn<bool>("closes");
        for (const char *button : {"left", "right", "middle", "back"})
            for (bool onTitle : {false, true})
                QTest::addRow("%s, %s", button, onTitle ? "on the menu's title" : "beside the menu")
                    << QString::fromLatin1(button) << onTitle << (!onTitle || button == QLatin1String("left"));
    }

    void pressOutside()
    {
        QFETCH(QString, button);
        QFETCH(bool, onTitle);
        QFETCH(bool, closes);
        Editor editor;
        editor.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.form.get()));
        bool pointed = false;
        OpenMenu open = openAndPoint(editor, "Demo1", "Exit", &pointed);
        QVERIFY(pointed);
        QSignalSpy exits(open.item, &QAction::triggered);
        auto *bar = editor.find<QMenuBar>("MainMenu1");
        QWidget *beside = editor.find<QWidget>("Tiedot");
        const QPoint outside =
            onTitle ? bar->mapTo(editor.form.get(), bar->actionGeometry(open.menu->menuAction()).center())
                    : beside->mapTo(editor.form.get(), beside->rect().center());
        QTest::mouseClick(editor.form->windowHandle(), buttonNamed(button), Qt::NoModifier, outside);
        QTRY_COMPARE(!open.menu->isVisible(), closes);
        QTest::qWait(50);
        QCOMPARE(open.menu->isVisible(), !closes);
        QCOMPARE(exits.count(), 0);

        if (closes) {
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            open = openAndPoint(editor, "Demo1", "Exit", &pointed);
            QVERIFY2(pointed, "the menu did not open again");
        } else {
            const QPoint at = open.menu->actionGeometry(open.item).center();
            QTest::mouseMove(open.menu->windowHandle(), at + QPoint(1, 0));
            QTest::mouseMove(open.menu->windowHandle(), at);
            QTRY_COMPARE(open.menu->activeAction(), open.item);
        }
        QTest::mouseClick(open.menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          open.menu->actionGeometry(open.item).center());
        QTRY_COMPARE(exits.count(), 1);
        QTRY_VERIFY(!editor.form->isVisible());
    }

    // The same through a real X server, where the menu holds the pointer while it is open; the
    // buttons are X's: 1 left, 2 middle, 3 right, 8 back.
    void onAnXServer_data()
    {
        QTest::addColumn<QStringList>("ignored"); // xdotool's arguments, over Exit
        QTest::addColumn<int>("ignoredReleases");
        QTest::addColumn<QStringList>("pick");
        QTest::newRow("right click, left click") << QStringList{"click", "3"} << 1 << QStringList{"click", "1"};
        QTest::newRow("middle click, left click") << QStringList{"click", "2"} << 1 << QStringList{"click", "1"};
        QTest::newRow("back click, left click") << QStringList{"click", "8"} << 1 << QStringList{"click", "1"};
        QTest::newRow("back released while left held, left released")
            << QStringList{"mousedown", "1", "click", "8"} << 1 << QStringList{"mouseup", "1"};
        QTest::newRow("right click, Enter") << QStringList{"click", "3"} << 1 << QStringList{"key", "Return"};
    }

    void onAnXServer()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (run on Xvfb as tst_menu_buttons_x11)");
        QFETCH(QStringList, ignored);
        QFETCH(int, ignoredReleases);
        QFETCH(QStringList, pick);
        Editor editor;
        QTRY_VERIFY(editor.form->isActiveWindow());
        auto *bar = editor.find<QMenuBar>("MainMenu1");
        auto *file = editor.find<QMenu>("Demo1");
        QAction *exit = editor.find<QAction>("Exit");
        QSignalSpy exits(exit, &QAction::triggered);

        const QPoint title = bar->mapToGlobal(bar->actionGeometry(file->menuAction()).center());
        QCOMPARE(runXdotool({"mousemove", QString::number(title.x()), QString::number(title.y()), "click", "1"}),
                 QString());
        QTRY_VERIFY(file->isVisible() && file->windowHandle() && file->windowHandle()->isExposed());
        MouseWatch watch(file->windowHandle());
        QCOMPARE(warpPointer(file->mapToGlobal(file->actionGeometry(exit).center()), watch), QString());
        QTRY_COMPARE(file->activeAction(), exit);

        QCOMPARE(runXdotool(ignored), QString());
        QTRY_COMPARE_WITH_TIMEOUT(watch.releases, ignoredReleases, 10000);
        QTest::qWait(100);
        QCOMPARE(exits.count(), 0);
        QVERIFY(file->isVisible());
        QCOMPARE(file->activeAction(), exit);

        QCOMPARE(runXdotool(pick), QString());
        QTRY_COMPARE_WITH_TIMEOUT(exits.count(), 1, 10000);
        QTRY_VERIFY(!editor.form->isVisible());
    }

    // A key X reports to a menu already closed goes to the widget that has the keyboard, and so
    // does the question whether that widget wants the key before a shortcut takes it: a digit
    // typed into the size entry is the entry's, although the window has a shortcut for it; a key
    // the entry leaves still fires its shortcut. Sent to the closed menu's own window, as X does.
    void keysAClosedMenuGetsGoToTheFocusBeforeShortcuts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("entryTakesIt"); // else the shortcut fires
        QTest::newRow("a digit the entry takes") << int(Qt::Key_2) << QStringLiteral("2") << true;
        QTest::newRow("a key the entry leaves") << int(Qt::Key_F2) << QString() << false;
    }

    void keysAClosedMenuGetsGoToTheFocusBeforeShortcuts()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, entryTakesIt);
        Editor editor;
        editor.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.form.get()));
        auto *entry = editor.find<QLineEdit>("Leveys");
        entry->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), entry);
        const QString before = entry->text();
        QVERIFY(before != text);
        QAction shortcut;
        shortcut.setShortcut(QKeySequence(key));
        editor.form->addAction(&shortcut);
        QSignalSpy fired(&shortcut, &QAction::triggered);

        bool pointed = false;
        const OpenMenu open = openAndPoint(editor, "Info1", "AboutBitloom", &pointed);
        QVERIFY2(pointed, "the menu did not open");
        // Escape closes the menu and leaves the menu bar in its keyboard mode; a second leaves it.
        QTest::keyClick(open.menu, Qt::Key_Escape);
        QTRY_VERIFY(!open.menu->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), entry);
        QTRY_COMPARE(QApplication::activeWindow(), editor.form.get());
        // The key goes where X sends it: the menu's window, the menu closed.
        struct CountOverrides : QObject {
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                count += event->type() == QEvent::ShortcutOverride;
                return false;
            }
        } reachingTheMenu;
        open.menu->installEventFilter(&reachingTheMenu);
        QTest::keyClick(open.menu->windowHandle(), Qt::Key(key), Qt::NoModifier);
        QCoreApplication::processEvents();
        QVERIFY2(reachingTheMenu.count > 0, "the key did not reach the closed menu");
        QCOMPARE(fired.count(), entryTakesIt ? 0 : 1);
        QCOMPARE(entry->text(), entryTakesIt ? text : before);
        QCOMPARE(QApplication::activeModalWidget(), nullptr); // the About box stayed closed
    }

    // Keys typed at once after a menu closes, here all sent before the program reads the first:
    // X reports them to the menu's window, whose grab the program has not let go yet. They must
    // reach the entry that has the keyboard, and the closed menu must not pick its item on the
    // Return among them (it did: the About box opened).
    void keysRightAfterTheMenuCloses()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (run on Xvfb as tst_menu_buttons_x11)");
        const Watchdog watchdog(std::chrono::seconds(3), std::chrono::seconds(60));
        Editor editor;
        QTRY_VERIFY(editor.form->isActiveWindow());
        auto *info = editor.find<QMenu>("Info1");
        QSignalSpy abouts(editor.find<QAction>("AboutBitloom"), &QAction::triggered);
        QCOMPARE(runXdotool({"key", "alt+i"}), QString());
        QTRY_VERIFY(info->isVisible() && info->windowHandle() && info->windowHandle()->isExposed());
        QCOMPARE(runXdotool({"key", "--delay", "0", "Escape", "Escape", "2", "4", "Tab", "1", "6", "Return"}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(editor.find<QLineEdit>("Korkeus")->text(), QStringLiteral("16"), 10000);
        QCOMPARE(editor.find<QLineEdit>("Leveys")->text(), QStringLiteral("24"));
        QTRY_VERIFY(!editor.find<QLineEdit>("Leveys")->isEnabled()); // OK took the size
        QVERIFY(!info->isVisible());
        QCOMPARE(abouts.count(), 0);
    }

    // The same keys where the program reads them only after the menu's X window is gone: an
    // Escape closes a menu and destroys its window at once, and keys X reported to that window
    // before name a window the program no longer has. Sent to the open menu's window and read
    // once an Escape has closed it, they must still reach the entry: an Escape that leaves the
    // menu bar, then a digit.
    void keysForAMenuWindowAlreadyGoneReachTheFocus()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (run on Xvfb as tst_menu_buttons_x11)");
        Editor editor;
        QTRY_VERIFY(editor.form->isActiveWindow());
        auto *entry = editor.find<QLineEdit>("Leveys");
        entry->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), entry);
        bool pointed = false;
        const OpenMenu open = openAndPoint(editor, "Info1", "AboutBitloom", &pointed);
        QVERIFY2(pointed, "the menu did not open");
        QSignalSpy abouts(open.item, &QAction::triggered);
        const WId menuWindow = open.menu->windowHandle()->winId();

        // xdotool sends to a named window through the X server, which queues the keys for the
        // program; the program reads none of them until it runs its event loop again.
        QCOMPARE(runXdotool({"key", "--window", QString::number(menuWindow), "Escape", "2"}), QString());
        QTest::keyClick(open.menu, Qt::Key_Escape);
        QVERIFY(!open.menu->isVisible());
        const bool windowGone = !open.menu->windowHandle() || !open.menu->windowHandle()->handle();
        QVERIFY2(windowGone, "this Qt keeps a closed menu's window; the keys would not test a window that is gone");

        QTRY_COMPARE_WITH_TIMEOUT(entry->text(), QStringLiteral("2"), 10000);
        QCOMPARE(QApplication::focusWidget(), entry);
        QCOMPARE(abouts.count(), 0);
    }
};

QTEST_MAIN(TestMenuButtons)
#include "tst_menu_buttons.moc"

/*
 * Checks the main window and its About box: where the controls sit, how they look, how focus and
 * keys move through them, and how applying an image size switches from size choice to drawing.
 * Except for the frame-position test, which calls a plain function, every test builds its own
 * Editor, so no state passes between rows. Opening the About box from the menu does not return
 * until the box is closed. Those tests therefore queue a zero timer first, whose callback acts on
 * the box from inside its event loop, and do their checks once the box is gone.
 */
#include "shell/window_rules/frame_centring.h"
#include "support/watchdog.h"
#include "support/window_mouse.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace bitloom;
using test::Editor;

namespace {

// Paints the widget afresh into an image and drops the alpha byte, so the result compares directly
// with a 0xRRGGBB value. The point is in the widget's own coordinates.
QRgb pixelOf(QWidget *widget, QPoint at) { return widget->grab().toImage().pixel(at) & 0xFFFFFF; }

// Covers the four kinds of control that carry a text. Anything else, such as a panel, gives an
// empty string, which the layout table matches with "", so one comparison serves every row.
QString caption(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *entry = qobject_cast<QLineEdit *>(widget))
        return entry->text();
    return QString();
}

// A missing label gives a text that names it instead of a null pointer. This runs in a timer
// callback while the box is open, and the later comparison then shows which label was not found.
QString labelText(QWidget *box, const char *name)
{
    auto *label = box->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// Offers both ways to close the box, Enter sent to the button or a click. With no button named
// OKButton it does nothing, and the box stays open.
void clickOk(QWidget *box, bool byEnter)
{
    auto *ok = box->findChild<QPushButton *>(QStringLiteral("OKButton"));
    if (ok && byEnter)
        QTest::keyClick(ok, Qt::Key_Return);
    else if (ok)
        ok->click();
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    // Positions are relative to the named parent. A row with an empty size still has its position
    // checked, and its width is compared with the size hint only if it has a text.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry"); // an empty size: the control sizes itself
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontPixels"); // 0: not checked
        QTest::addColumn<bool>("bold");
        // clang-format off
        QTest::newRow("SizeLabel") << "SizeLabel" << "ClientArea" << QRect(624, 0, 0, 0) << true << true << "1 x 1" << 11 << false;
        QTest::newRow("ZoomLabel") << "ZoomLabel" << "ClientArea" << QRect(522, 0, 0, 0) << true << true << "Zoom: 600%" << 11 << false;
        QTest::newRow("Fill") << "Fill" << "ClientArea" << QRect(664, 200, 25, 25) << true << true << "" << 0 << false;
        QTest::newRow("Pen") << "Pen" << "ClientArea" << QRect(624, 200, 25, 25) << true << true << "" << 0 << false;
        QTest::newRow("Paneeli") << "Paneeli" << "ClientArea" << QRect(10, 15, 0, 0) << true << true << "" << 0 << false;
        // Boxi has its full size from the start: 96 x 80 image pixels at 6 screen pixels each make
        // 576 x 480. Its parent Paneeli has no size yet, so none of it shows.
        QTest::newRow("Boxi") << "Boxi" << "Paneeli" << QRect(0, 0, 576, 480) << true << false << "" << 0 << false;
        QTest::newRow("PiirtoColor") << "PiirtoColor" << "ClientArea" << QRect(624, 251, 96, 70) << true << true << " Color " << 12 << false;
        QTest::newRow("PiirtoWhite") << "PiirtoWhite" << "PiirtoColor" << QRect(16, 21, 20, 16) << true << false << "" << 0 << false;
        QTest::newRow("PiirtoBlack") << "PiirtoBlack" << "PiirtoColor" << QRect(16, 44, 20, 16) << true << false << "" << 0 << false;
        QTest::newRow("ColorPaneeli") << "ColorPaneeli" << "PiirtoColor" << QRect(51, 21, 31, 39) << true << false << "" << 0 << false;
        QTest::newRow("PikkuPaneeli") << "PikkuPaneeli" << "ClientArea" << QRect(624, 15, 0, 0) << true << true << "" << 0 << false;
        QTest::newRow("PikkuBoxi") << "PikkuBoxi" << "PikkuPaneeli" << QRect(0, 0, 96, 80) << true << true << "" << 0 << false;
        QTest::newRow("Tiedot") << "Tiedot" << "ClientArea" << QRect(624, 339, 96, 138) << true << true << " Size " << 12 << false;
        QTest::newRow("WidthLabel") << "WidthLabel" << "Tiedot" << QRect(6, 29, 0, 0) << true << true << " Width:" << 11 << true;
        QTest::newRow("HeightLabel") << "HeightLabel" << "Tiedot" << QRect(6, 69, 0, 0) << true << true << " Height:" << 11 << true;
        QTest::newRow("Label1") << "Label1" << "Tiedot" << QRect(55, 12, 0, 0) << true << true << "max. 96" << 9 << false;
        QTest::newRow("Label2") << "Label2" << "Tiedot" << QRect(55, 52, 0, 0) << true << true << "max. 80" << 9 << false;
        QTest::newRow("Leveys") << "Leveys" << "Tiedot" << QRect(55, 24, 33, 23) << true << true << "1" << 12 << false;
        QTest::newRow("Korkeus") << "Korkeus" << "Tiedot" << QRect(55, 64, 33, 23) << true << true << "1" << 12 << false;
        QTest::newRow("OKButton") << "OKButton" << "Tiedot" << QRect(20, 102, 57, 25) << true << true << "OK" << 12 << false;
        QTest::newRow("Alaviiva") << "Alaviiva" << "ClientArea" << QRect(10, 495, 577, 2) << true << true << "" << 0 << false;
        QTest::newRow("Reunaviiva") << "Reunaviiva" << "ClientArea" << QRect(586, 15, 2, 482) << true << true << "" << 0 << false;
        // These panels are hidden and would reach past the right edge of the 729-pixel client
        // area, since 728 + 96 = 824. Their children count as hidden too, because a widget is not
        // visible within the form when its parent is hidden.
        QTest::newRow("UndoPaneeli1") << "UndoPaneeli1" << "ClientArea" << QRect(728, 16, 96, 80) << false << true << "" << 0 << false;
        QTest::newRow("UndoBoxi1") << "UndoBoxi1" << "UndoPaneeli1" << QRect(0, 0, 96, 80) << false << true << "" << 0 << false;
        QTest::newRow("UndoPaneeli2") << "UndoPaneeli2" << "ClientArea" << QRect(728, 112, 96, 80) << false << true << "" << 0 << false;
        QTest::newRow("UndoBoxi2") << "UndoBoxi2" << "UndoPaneeli2" << QRect(0, 0, 96, 80) << false << true << "" << 0 << false;
        QTest::newRow("StatusBar") << "StatusBar" << "MainForm" << QRect(0, 0, 729, 21) << true << true << "" << 13 << false;
        QTest::newRow("StatusPanel0") << "StatusPanel0" << "StatusBar" << QRect(0, 1, 70, 19) << true << true << "X:      Y:" << 13 << false;
        QTest::newRow("StatusPanel1") << "StatusPanel1" << "StatusBar" << QRect(70, 1, 60, 19) << true << true << "" << 13 << false;
        QTest::newRow("StatusPanel2") << "StatusPanel2" << "StatusBar" << QRect(130, 1, 50, 19) << true << true << "" << 13 << false;
        // clang-format on
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);
        Editor editor;
        auto *widget = editor.form->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        // The parent is checked first, because the pos() compared below is relative to it.
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        if (name == QLatin1String("StatusBar")) {
            // Client coordinates are those below the menu bar: the status bar sits at y 498.
            QCOMPARE(widget->mapTo(editor.form.get(), QPoint(0, 0)) - editor.form->centralWidget()->pos(),
                     QPoint(0, 498));
            QCOMPARE(widget->size(), geometry.size());
        } else {
            // The width of a control that sizes itself depends on its font, so no number is given
            // for it. It must be at least as wide as its size hint, or its caption would be cut
            // off.
            QCOMPARE(widget->pos(), geometry.topLeft());
            if (!geometry.size().isEmpty())
                QCOMPARE(widget->size(), geometry.size());
            else if (!text.isEmpty())
                QVERIFY2(widget->width() >= widget->sizeHint().width(), "caption clipped");
        }
        // isVisibleTo asks whether the widget would show once the form does, so the result does
        // not depend on the form being on screen.
        QCOMPARE(widget->isVisibleTo(editor.form.get()), visible);
        QCOMPARE(widget->isEnabled(), enabled);
        QCOMPARE(caption(widget), text);
        if (fontPixels) {
            // QFontInfo describes the font really in use, while font() holds only the request. A
            // substituted family therefore fails here even though the widget asked for the right
            // one.
            const QFontInfo font(widget->font());
            QCOMPARE(font.pixelSize(), fontPixels);
            QCOMPARE(font.bold(), bold);
            QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        }
    }

    // The two grey points are opposite corners of the view's field, which starts at (10, 15) and
    // measures 576 x 480. Its last pixel is (10 + 575, 15 + 479) = (585, 494).
    void colours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<uint>("rgb");
        // clang-format off
        QTest::newRow("grey field") << "ClientArea" << QPoint(10, 15) << 0x808080u;
        QTest::newRow("grey field corner") << "ClientArea" << QPoint(585, 494) << 0x808080u;
        QTest::newRow("silver window") << "ClientArea" << QPoint(5, 5) << 0xC0C0C0u;
        QTest::newRow("silver beside") << "ClientArea" << QPoint(600, 150) << 0xC0C0C0u;
        QTest::newRow("white patch") << "PiirtoWhite" << QPoint(10, 8) << 0xFFFFFFu;
        QTest::newRow("black patch") << "PiirtoBlack" << QPoint(10, 8) << 0x000000u;
        QTest::newRow("swatch") << "ColorPaneeli" << QPoint(15, 20) << 0x000000u;
        // clang-format on
    }

    // No size is applied here, so Paneeli covers nothing and the point (10, 15) shows the field
    // itself.
    void colours()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        QFETCH(uint, rgb);
        Editor editor;
        QCOMPARE(pixelOf(editor.form->findChild<QWidget *>(name), at), QRgb(rgb));
    }

    // The state before a size is chosen. The size entries already read 1, yet ImageWidth is 0,
    // because the entered size counts only once OK has been pressed.
    void startUpState()
    {
        Editor editor;
        QCOMPARE(editor.form->windowTitle(), QStringLiteral(" Bitloom"));
        QCOMPARE(editor.status(0), QStringLiteral("X:      Y:"));
        QCOMPARE(editor.status(1), QString());
        QCOMPARE(editor.status(2), QString());
        QCOMPARE(editor.find<QWidget>("Paneeli")->size(), QSize(0, 0));
        QCOMPARE(editor.find<QWidget>("PikkuPaneeli")->size(), QSize(0, 0));
        for (const char *name : {"New", "Exit", "AboutBitloom"})
            QVERIFY2(editor.find<QAction>(name)->isEnabled(), name);
        // These three work on an image, and there is none yet.
        for (const char *name : {"Save", "SaveAs", "Undo"})
            QVERIFY2(!editor.find<QAction>(name)->isEnabled(), name);
        QCOMPARE(editor.find<QAction>("Undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(editor.form->document().ImageWidth, 0);
        QCOMPARE(QApplication::focusWidget(), editor.find<QWidget>("Leveys"));
        QVERIFY(editor.find<QPushButton>("OKButton")->isDefault());
        // Fixed size, no maximise button.
        QCOMPARE(editor.form->minimumSize(), editor.form->maximumSize());
        QVERIFY(!(editor.form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(editor.form->windowFlags() & Qt::WindowCloseButtonHint);
        // 498 is the client height of 519 less the 21 pixels of the status bar, which lies outside
        // the central widget.
        QCOMPARE(editor.form->centralWidget()->size(), QSize(729, 498));
    }

    // The texts include the & that marks the mnemonic, so a changed Alt key fails here too. About
    // Bitloom has none.
    void menuCaptions()
    {
        Editor editor;
        const QList<QPair<const char *, QString>> captions{{"New", "&New"},        {"Save", "&Save"},
                                                           {"SaveAs", "Save &As"}, {"Exit", "E&xit"},
                                                           {"Undo", "&Undo"},      {"AboutBitloom", "About Bitloom"}};
        for (const auto &[name, text] : captions)
            QCOMPARE(editor.find<QAction>(name)->text(), text);
        QCOMPARE(editor.find<QMenu>("Demo1")->title(), QStringLiteral("&File"));
        QCOMPARE(editor.find<QMenu>("Editti")->title(), QStringLiteral("&Edit"));
        QCOMPARE(editor.find<QMenu>("Info1")->title(), QStringLiteral("&Info"));
    }

    void menuOrder()
    {
        Editor editor;
        // An entry that opens a menu is listed under that menu's name, and a separator gets a
        // suffix. A missing or misplaced separator thus changes the list just as an item would.
        auto names = [](const QList<QAction *> &actions) {
            QStringList result;
            for (QAction *action : actions)
                result << (action->menu() ? action->menu()->objectName() : action->objectName()) +
                              (action->isSeparator() ? QStringLiteral(" (separator)") : QString());
            return result;
        };
        QCOMPARE(names(editor.find<QMenuBar>("MainMenu1")->actions()), (QStringList{"Demo1", "Editti", "Info1"}));
        QCOMPARE(names(editor.find<QMenu>("Demo1")->actions()),
                 (QStringList{"New", "Save", "SaveAs", "N1 (separator)", "Exit"}));
        QCOMPARE(names(editor.find<QMenu>("Editti")->actions()), QStringList{"Undo"});
        QCOMPARE(names(editor.find<QMenu>("Info1")->actions()), QStringList{"AboutBitloom"});
    }

    // Typing into an entry reached by the keyboard, or by the program, replaces its text; a
    // click places the cursor where it lands.
    void sizeEntriesSelectTheirTextOnFocus_data()
    {
        QTest::addColumn<QStringList>("steps"); // "type:T", "tab", "backtab", "enter", "new", "click", "about", ...
        QTest::addColumn<QSize>("size");
        // clang-format off
        QTest::newRow("at start") << QStringList{"type:24", "tab", "type:16", "enter"} << QSize(24, 16);
        QTest::newRow("after New") << QStringList{"type:24", "tab", "type:16", "enter", "new", "type:8", "tab", "type:5", "enter"} << QSize(8, 5);
        QTest::newRow("back with Shift+Tab") << QStringList{"type:24", "tab", "type:16", "backtab", "type:3", "enter"} << QSize(3, 16);
        // The focus goes from Leveys over Korkeus and OK back to Leveys, where 4 replaces the 9.
        // The next Tab selects the 1 in Korkeus, and 2 replaces it.
        QTest::newRow("round through OK") << QStringList{"type:9", "tab", "tab", "tab", "type:4", "tab", "type:2", "enter"} << QSize(4, 2);
        QTest::newRow("after the About box by the keyboard") << QStringList{"about", "type:24", "tab", "type:16", "enter"} << QSize(24, 16);
        QTest::newRow("after a menu left with Esc") << QStringList{"alt+f", "esc", "esc", "type:24", "tab", "type:16", "enter"} << QSize(24, 16);
        // The click lands behind the 1, so typing 2 gives 12. Tab then selects the height, where 5
        // replaces the 1.
        QTest::newRow("a click places the cursor") << QStringList{"click", "type:2", "tab", "type:5", "enter"} << QSize(12, 5);
        // clang-format on
    }

    void sizeEntriesSelectTheirTextOnFocus()
    {
        QFETCH(QStringList, steps);
        QFETCH(QSize, size);
        Editor editor;
        QVERIFY(editor.activate());
        for (const QString &step : steps) {
            // Read again for every step, because the steps move the focus. Having none is accepted
            // only before "new": pressing OK disables the size controls, and New enables them
            // again.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus || step == QLatin1String("new"), qPrintable(step));
            if (step.startsWith(QLatin1String("type:")))
                QTest::keyClicks(focus, step.mid(5));
            else if (step == QLatin1String("tab"))
                QTest::keyClick(focus, Qt::Key_Tab);
            else if (step == QLatin1String("backtab"))
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
            else if (step == QLatin1String("enter"))
                QTest::keyClick(focus, Qt::Key_Return);
            else if (step == QLatin1String("new"))
                editor.trigger("New");
            else if (step == QLatin1String("alt+f"))
                QTest::keyClick(focus, Qt::Key_F, Qt::AltModifier);
            else if (step == QLatin1String("esc"))
                QTest::keyClick(focus, Qt::Key_Escape);
            else if (step == QLatin1String("about")) {
                // Alt+I, Enter on About Bitloom, and Enter on the box's OK.
                QTimer::singleShot(0, this, [] {
                    if (QWidget *box = QApplication::activeModalWidget())
                        clickOk(box, true);
                });
                const test::Watchdog watchdog;
                QTest::keyClick(focus, Qt::Key_I, Qt::AltModifier);
                // The popup has to be open before Enter is sent to it, as activePopupWidget() is
                // null until then.
                QTRY_VERIFY(QApplication::activePopupWidget());
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
                QTRY_VERIFY(!QApplication::activeModalWidget());
                // The window system gives the main window back the keyboard; offscreen, the
                // test does.
                editor.form->windowHandle()->requestActivate();
                QTRY_COMPARE(QApplication::activeWindow(), editor.form.get());
            } else if (step == QLatin1String("click")) {
                // At the right end of the "1" in the width entry.
                auto *width = editor.find<QLineEdit>("Leveys");
                QTest::mouseClick(width, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(width->width() - 4, width->height() / 2));
            }
        }
        // The document holds the size applied last, and the panel must be 6 times as large: 24 x
        // 16 gives 144 x 96.
        QCOMPARE(QSize(editor.form->document().ImageWidth, editor.form->document().ImageHeight), size);
        QCOMPARE(editor.find<QWidget>("Paneeli")->size(), size * 6);
    }

    // A window is centred together with the frame its window manager draws around it: the
    // frame's top-left corner is half the room left around it, rounded down, and never above or
    // left of the room.
    void centredFramePositions_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("topLeft");
        // clang-format off
        QTest::newRow("no frame") << QRect(0, 0, 1024, 768) << QSize(729, 539) << QMargins() << QPoint(147, 114);
        QTest::newRow("openbox frame") << QRect(0, 0, 1024, 768) << QSize(729, 539) << QMargins(1, 20, 1, 1) << QPoint(146, 104);
        QTest::newRow("About box, no frame") << QRect(0, 0, 1024, 768) << QSize(217, 186) << QMargins() << QPoint(403, 291);
        QTest::newRow("About box, openbox") << QRect(0, 0, 1024, 768) << QSize(217, 186) << QMargins(1, 20, 1, 1) << QPoint(402, 280);
        // The corner of the room is added to the halves. With its frame the window is 737 x 573:
        // 1280 - 737 = 543 gives 271, and 1000 - 573 = 427 gives 213, so y is 24 + 213 = 237.
        QTest::newRow("panel at the top") << QRect(0, 24, 1280, 1000) << QSize(729, 539) << QMargins(4, 30, 4, 4) << QPoint(271, 237);
        // A frame taller or wider than the room keeps its title bar and left edge on it (openbox
        // put the frame's top 10 pixels above an 800 x 540 screen).
        QTest::newRow("taller than the screen") << QRect(0, 0, 800, 540) << QSize(729, 539) << QMargins(1, 20, 1, 1) << QPoint(34, 0);
        QTest::newRow("larger than the screen") << QRect(0, 0, 640, 480) << QSize(729, 539) << QMargins(1, 20, 1, 1) << QPoint(0, 0);
        // The frame is 573 high in a room of 516, so y is held at the room's top edge, which is 24
        // here and not 0. The width still fits: 800 - 737 = 63 gives 31.
        QTest::newRow("taller than below the panel") << QRect(0, 24, 800, 516) << QSize(729, 539) << QMargins(4, 30, 4, 4) << QPoint(31, 24);
        // clang-format on
    }

    void centredFramePositions()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, inner);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(centredFramePosition(available, inner, frame), topLeft);
    }

    void windowsSitCentredWithTheirFrame()
    {
        Editor editor;
        const QRect available = editor.form->screen()->availableGeometry();
        // The offscreen platform draws a frame of 2 pixels on every side.
        QCOMPARE(editor.form->frameGeometry().size() - editor.form->size(), QSize(4, 4));
        QCOMPARE(editor.form->frameGeometry().center(), available.center());
        QPoint aboutCentre;
        // Notes the centre while the box is open. If no box comes up, aboutCentre keeps its
        // initial (0, 0) and the comparison below fails.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                aboutCentre = box->frameGeometry().center();
                clickOk(box, false);
            }
        });
        {
            const test::Watchdog watchdog;
            editor.trigger("AboutBitloom");
        }
        QCOMPARE(aboutCentre, available.center());

        // Once the user has moved it, the window stays where it was put, also after being
        // minimised and brought back.
        editor.form->move(60, 70);
        QTRY_COMPARE(editor.form->pos(), QPoint(60, 70));
        editor.form->showMinimized();
        QTRY_VERIFY(editor.form->isMinimized());
        editor.form->showNormal();
        QTRY_VERIFY(!editor.form->isMinimized());
        // Gives a late move time to arrive. Read at once, the position could still be right just
        // before the window jumps.
        QTest::qWait(50);
        QCOMPARE(editor.form->pos(), QPoint(60, 70));
    }

    // Ctrl+Z is the menu's one key, and it works only while Undo is enabled. The desktop's
    // usual keys for New, Save, Save As and Exit do nothing, in either state.
    void menuKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("item"); // what the key triggers once Undo is enabled
        // clang-format off
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << "";
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << "";
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "";
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << "";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "Undo";
        // clang-format on
    }

    void menuKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, item);
        Editor editor;
        QVERIFY(editor.activate());
        // findChildren also returns separators and actions without a name. They are dropped,
        // because the triggers are counted by object name below.
        QList<QAction *> items = editor.form->findChildren<QAction *>();
        items.removeIf([](QAction *action) { return action->objectName().isEmpty() || action->isSeparator(); });
        QMap<QString, int> triggered;
        for (QAction *action : items)
            connect(action, &QAction::triggered, this, [&triggered, action] { ++triggered[action->objectName()]; });
        // Sent to the window and not to a widget, so the key passes through shortcut handling on
        // its way, whichever control has the focus.
        auto press = [&] {
            QTest::keyClick(editor.form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };

        // At start, in the size-choice state, with Undo disabled.
        press();
        QVERIFY(triggered.isEmpty());
        QVERIFY(editor.form->isVisible());

        // Drawing, with an unsaved stroke: New, Save, Save As and Exit are all enabled now.
        editor.applySize(QStringLiteral("4"), QStringLiteral("4"));
        // Image pixel (0, 0) covers the view's pixels 0 to 5 in both directions, so the click at
        // (3, 3) draws on it.
        editor.mouse.clickWidget(editor.find<QWidget>("Pen"));
        editor.mouse.click(Qt::LeftButton, QPoint(3, 3));
        QVERIFY(editor.find<QAction>("Undo")->isEnabled());
        press();
        // The single pixel read from the image tells the cases apart: "#" means the stroke is
        // still there, "." that it is white again. For Ctrl+Z the map must hold Undo with a count
        // of exactly 1 and no other item.
        if (item.isEmpty()) {
            QVERIFY(triggered.isEmpty());
            QCOMPARE(test::imageRows(editor.form->document().Boxi, 1, 1), QStringList{"#"});
        } else {
            QCOMPARE(triggered, (QMap<QString, int>{{item, 1}}));
            QCOMPARE(test::imageRows(editor.form->document().Boxi, 1, 1), QStringList{"."});
        }
        QVERIFY(editor.form->isVisible());
        QVERIFY(editor.dialogs->unexpected.isEmpty());
    }

    // The menu shows a key beside Undo and beside no other item.
    void menuShowsUndosKeyAlone()
    {
        Editor editor;
        QList<QAction *> items = editor.form->findChildren<QAction *>();
        items.removeIf([](QAction *action) { return action->objectName().isEmpty() || action->isSeparator(); });
        // New, Save, Save As, Exit, Undo and About Bitloom. The count keeps the loop from passing
        // on an empty list and makes an added item show up here.
        QCOMPARE(items.size(), 6);
        for (QAction *action : items) {
            const QList<QKeySequence> expected = action->objectName() == QLatin1String("Undo")
                                                     ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)}
                                                     : QList<QKeySequence>{};
            // The whole list is compared, so a second key on an item fails as well, even if its
            // first one is right.
            QCOMPARE(action->shortcuts(), expected);
        }
        QCOMPARE(editor.find<QAction>("Undo")->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Z"));
    }

    void toolButtons()
    {
        Editor editor;
        for (const char *name : {"Pen", "Fill"}) {
            auto *button = editor.find<QToolButton>(name);
            QCOMPARE(button->toolTip(), QString::fromLatin1(name));
            // Neither tool is chosen at the start. With NoFocus, a click on a tool does not take
            // the keyboard away from another control.
            QVERIFY(button->isCheckable() && !button->isChecked() && button->autoRaise());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            // Asked of the button's own style and with the button passed in, since a style may
            // answer differently for each widget. The value is in milliseconds.
            QCOMPARE(button->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, button), 200);
        }
    }

    void tabCyclesTheSizeControls()
    {
        Editor editor;
        QVERIFY(editor.activate());
        QStringList order;
        // Notes the focus before each Tab. Four rounds over three controls make the last entry
        // show that the cycle closes at Leveys, with nothing else in between.
        for (int i = 0; i < 4; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"Leveys", "Korkeus", "OKButton", "Leveys"}));
    }

    // Qt has separate codes for Return and for Enter on the number pad, so both are covered.
    void enterPressesOk_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // clang-format off
        QTest::newRow("width entry") << "Leveys" << int(Qt::Key_Return);
        QTest::newRow("height entry") << "Korkeus" << int(Qt::Key_Enter);
        QTest::newRow("OK itself") << "OKButton" << int(Qt::Key_Return);
        // clang-format on
    }

    void enterPressesOk()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        Editor editor;
        // The texts are set in code, so the key under test is the only input that the target gets.
        editor.find<QLineEdit>("Leveys")->setText(QStringLiteral("12"));
        editor.find<QLineEdit>("Korkeus")->setText(QStringLiteral("8"));
        QWidget *target = editor.form->findChild<QWidget *>(focus);
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(editor.form->document().ImageWidth, 12);
        QCOMPARE(editor.find<QLabel>("SizeLabel")->text(), QStringLiteral("12 x 8"));
        QVERIFY(!editor.find<QWidget>("OKButton")->isEnabled());
        // OK is disabled now, so Enter does nothing more.
        editor.find<QLineEdit>("Leveys")->setText(QStringLiteral("3"));
        QTest::keyClick(editor.find<QWidget>("Leveys"), Qt::Key_Return);
        QCOMPARE(editor.form->document().ImageWidth, 12);
    }

    // Accepted sizes give a panel 6 times as large, 5 x 3 becoming 30 x 18. The refused ones are
    // one above the maximum, a leading zero and an empty entry; they leave the panel without a
    // size and the label at 1 x 1.
    void sizeChoice_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("paneeli");
        QTest::addColumn<QString>("sizeLabel");
        QTest::addColumn<bool>("drawing");
        // clang-format off
        QTest::newRow("5 x 3") << "5" << "3" << QSize(30, 18) << "5 x 3" << true;
        QTest::newRow("96 x 80") << "96" << "80" << QSize(576, 480) << "96 x 80" << true;
        QTest::newRow("97 rejected") << "97" << "3" << QSize(0, 0) << "1 x 1" << false;
        QTest::newRow("07 rejected") << "07" << "3" << QSize(0, 0) << "1 x 1" << false;
        QTest::newRow("empty rejected") << "5" << "" << QSize(0, 0) << "1 x 1" << false;
        // clang-format on
    }

    void sizeChoice()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, paneeli);
        QFETCH(QString, sizeLabel);
        QFETCH(bool, drawing);
        Editor editor;
        editor.applySize(width, height);
        QCOMPARE(editor.find<QWidget>("Paneeli")->size(), paneeli);
        QCOMPARE(editor.find<QWidget>("PikkuPaneeli")->size(), paneeli / 6);
        QCOMPARE(editor.find<QLabel>("SizeLabel")->text(), sizeLabel);
        // The two groups are opposites: the drawing controls are enabled exactly while the size
        // controls are not. After a refused size the user can therefore enter another one straight
        // away.
        for (const char *name : {"Boxi", "PiirtoWhite", "PiirtoBlack", "ColorPaneeli"})
            QCOMPARE(editor.find<QWidget>(name)->isEnabled(), drawing);
        for (const char *name : {"Leveys", "Korkeus", "OKButton"})
            QCOMPARE(editor.find<QWidget>(name)->isEnabled(), !drawing);
        QCOMPARE(editor.find<QAction>("Save")->isEnabled(), drawing);
        QCOMPARE(editor.find<QAction>("SaveAs")->isEnabled(), drawing);
        QCOMPARE(editor.find<QPushButton>("OKButton")->isDefault(), !drawing); // drawn so while Enter presses it
        QCOMPARE(editor.find<QAction>("Undo")->isEnabled(), false);
        // A refusal clears both entries, even the one that was acceptable, such as the 3 beside
        // 97.
        if (!drawing) {
            QCOMPARE(editor.find<QLineEdit>("Leveys")->text(), QString());
            QCOMPARE(editor.find<QLineEdit>("Korkeus")->text(), QString());
        } else {
            // The view shows the white image, the grey field around it.
            QWidget *client = editor.form->centralWidget();
            // First the last pixel of the view, then the one just right of its top row. For 5 x 3
            // these are (39, 32), white, and (40, 15), grey. A view 576 wide fills the field, so
            // the second check is left out there.
            QCOMPARE(pixelOf(client, QPoint(10, 15) + QPoint(paneeli.width() - 1, paneeli.height() - 1)), 0xFFFFFFu);
            if (paneeli.width() < 576)
                QCOMPARE(pixelOf(client, QPoint(10 + paneeli.width(), 15)), 0x808080u);
        }
        QVERIFY(editor.dialogs->unexpected.isEmpty());
    }

    // The grey field is the view's field at the largest image: grey exactly where the field is
    // not covered by the view's panel, and nowhere once the image is of the largest size.
    void greyFieldIsTheViewsField_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("no size yet") << "" << "";
        QTest::newRow("1 x 1") << "1" << "1";
        QTest::newRow("95 x 79") << "95" << "79";
        QTest::newRow("96 x 80") << "96" << "80";
    }

    // Compares every pixel in and around the field with the rule in both directions: grey in the
    // wrong place counts, and so does missing grey. At 95 x 79 the panel is 570 x 474, which
    // leaves a strip 6 pixels wide on the right and at the bottom.
    void greyFieldIsTheViewsField()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        Editor editor;
        // The row without a size skips this step, so the window is checked as it looks before any
        // choice.
        if (!width.isEmpty())
            editor.applySize(width, height);
        QWidget *client = editor.form->centralWidget();
        const QRect panel = editor.find<QWidget>("Paneeli")->geometry();
        QCOMPARE(panel.topLeft(), QPoint(10, 15));
        const QRect field(10, 15, 576, 480);
        const QImage shown = client->grab().toImage();
        // The field and the silver around it, up to the controls beside it.
        const QRect around = field.adjusted(-8, -8, 8, 8) & shown.rect();
        QRect grey;
        int wrong = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                const bool isGrey = (shown.pixel(x, y) & 0xFFFFFF) == 0x808080u;
                const QPoint at(x, y);
                // Collects the span of the grey pixels for the failure message only; it has no
                // part in the result.
                if (isGrey)
                    grey |= QRect(at, QSize(1, 1));
                // A panel without a size is not a valid rectangle and covers nothing, so the whole
                // field has to be grey then.
                if (isGrey != (field.contains(at) && !(panel.isValid() && panel.contains(at))))
                    ++wrong;
            }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels differ from the field less the panel %2; grey spans %3")
                                            .arg(wrong)
                                            .arg(QDebug::toString(panel), QDebug::toString(grey))));
    }

    // What the window really shows, from its backing store, not a fresh rendering.
    void viewsShowTheWholeImageOnScreen_data()
    {
        QTest::addColumn<QStringList>("sizes");
        QTest::newRow("first size") << QStringList{"20", "10"};
        QTest::newRow("larger after New") << QStringList{"24", "16", "new", "96", "80"};
    }

    void viewsShowTheWholeImageOnScreen()
    {
        QFETCH(QStringList, sizes);
        Editor editor;
        for (int i = 0; i < sizes.size(); i += 2) {
            if (sizes[i] == QLatin1String("new")) {
                editor.trigger("New");
                // "new" takes up one place and not two. At index 2, this step back gives 1, and
                // the loop's += 2 then reaches 3, where the next pair starts.
                --i;
                continue;
            }
            editor.applySize(sizes[i], sizes[i + 1]);
        }
        // One string for each image row with a dot for each white pixel, at the size applied last.
        const QStringList white(editor.form->document().ImageHeight,
                                QString(editor.form->document().ImageWidth, QLatin1Char('.')));
        QCOMPARE(editor.shownImage("Boxi"), white);
        QCOMPARE(editor.shownImage("PikkuBoxi"), white);
    }

    void aboutBox()
    {
        // The callback stores what it sees in these locals, and the checks come afterwards. A
        // QVERIFY that failed inside it would only leave the callback, skip the click on OK and
        // keep the box open.
        Editor editor;
        QString title;
        QString copyright;
        QString www;
        bool modal = false;
        bool stayedOnEscape = false;
        QPoint centreOffset;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            // With no box the locals keep their defaults, and the title comparison below fails.
            if (!box)
                return;
            title = box->windowTitle();
            modal = box->isModal();
            copyright = labelText(box, "Copyright");
            www = labelText(box, "www");
            centreOffset = box->geometry().center() - box->screen()->availableGeometry().center();
            // Escape must leave the box open, although a plain QDialog closes on it. Visibility
            // has to be read before the click on OK, which closes the box.
            QTest::keyClick(box, Qt::Key_Escape);
            stayedOnEscape = box->isVisible();
            clickOk(box, false);
        });
        {
            const test::Watchdog watchdog;
            editor.trigger("AboutBitloom");
        }
        QCOMPARE(title, QStringLiteral("About Bitloom"));
        QVERIFY(modal);
        QVERIFY(stayedOnEscape);
        QCOMPARE(copyright, QStringLiteral("\u00a9 2026 Bitloom developers"));
        QCOMPARE(www, QStringLiteral("Free software, MIT License"));
        // geometry() leaves out the frame and center() rounds to whole pixels, so a total of 4
        // pixels in both directions together is allowed.
        QVERIFY2(centreOffset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("off centre by %1, %2").arg(centreOffset.x()).arg(centreOffset.y())));
        QVERIFY(!QApplication::activeModalWidget());

        // Shown again, the same box closes with Enter.
        QWidget *first = editor.find<QWidget>("AboutBox");
        QWidget *second = nullptr;
        QTimer::singleShot(0, this, [&] {
            second = QApplication::activeModalWidget();
            if (second)
                clickOk(second, true);
        });
        {
            const test::Watchdog watchdog;
            editor.trigger("AboutBitloom");
        }
        QCOMPARE(second, first);
        QVERIFY(!first->isVisible());
    }

    void aboutBoxTextsFit()
    {
        Editor editor;
        // Shown here with show(), which returns at once, unlike the menu item. No timer is needed
        // to close the box, and the test hides it itself.
        auto *box = editor.find<QWidget>("AboutBox");
        box->show(); // the labels are measured when the box is first shown
        QWidget *panel = box->findChild<QWidget *>(QStringLiteral("Panel1"));
        for (auto *label : panel->findChildren<QLabel *>()) {
            QVERIFY2(panel->rect().contains(label->geometry()), qPrintable(label->objectName()));
            // Wrapped labels are left out, because their size hint is not a width they need for
            // their text. Empty ones have nothing that could be cut off.
            if (!label->wordWrap() && !label->text().isEmpty())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
        box->hide();
    }
};

// TestMainForm has Q_OBJECT in a .cpp file, so the moc output has to be included in this file,
// after the class.
QTEST_MAIN(TestMainForm)
#include "tst_main_form.moc"

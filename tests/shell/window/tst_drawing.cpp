/*
 * Drives the editor's window with simulated mouse and keyboard input and checks what drawing does
 * to the image, the preview, the status line and Undo. A Drawing is an Editor with a size already
 * applied: a test chooses a tool and colour by clicking, sends input in view coordinates, and
 * reads the document back as rows of '#' for black and '.' for white. UndoParity serves as the
 * count of snapshots, flipping between 0 and 1, so a test reads it against the number of releases
 * it expects the view to have seen. Several tests also look at the margin of Boxi beyond the
 * image's size.
 */
#include "support/window_mouse.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace bitloom;
using test::Editor;

namespace {

// The view shows a pixel as a square of 6 by 6, and adding 3 hits its middle: pixel (2, 1) gives
// (15, 9).
QPoint centreOf(int x, int y) { return {x * 6 + 3, y * 6 + 3}; }

QStringList whiteRows(int width, int height) { return QStringList(height, QString(width, QLatin1Char('.'))); }

// None means that neither tool button is down.
enum class Tool { None, Pen, Fill };

// The size goes in as text through applySize(), so a test starts with a view ready for input. The
// default of 6 by 4 matches whiteRows(6, 4) in the tables.
struct Drawing : Editor {
    explicit Drawing(int width = 6, int height = 4) { applySize(QString::number(width), QString::number(height)); }

    // Clicks a button when its state is wrong and not otherwise, since a click on a checked button
    // releases it. Choosing one tool releases the other, so a switch from Pen to Fill takes one
    // click.
    void choose(Tool tool)
    {
        auto *pen = find<QToolButton>("Pen");
        auto *fill = find<QToolButton>("Fill");
        if (tool == Tool::Pen && !pen->isChecked())
            mouse.clickWidget(pen);
        if (tool == Tool::Fill && !fill->isChecked())
            mouse.clickWidget(fill);
        if (tool == Tool::None && pen->isChecked())
            mouse.clickWidget(pen);
        if (tool == Tool::None && fill->isChecked())
            mouse.clickWidget(fill);
    }

    void chooseColour(bool white) { mouse.clickWidget(find<QWidget>(white ? "PiirtoWhite" : "PiirtoBlack")); }

    // Paints the '#' pixels of `rows` with the pen, then leaves no tool chosen.
    void paint(const QStringList &rows)
    {
        // Every '#' is a click of its own, with its own snapshot and Modified mark. Rows without
        // '#' click nothing on the view and leave the image unmarked, which toolClick() relies on.
        // Black stays the chosen colour afterwards.
        choose(Tool::Pen);
        chooseColour(false);
        for (int y = 0; y < rows.size(); ++y)
            for (int x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == QLatin1Char('#'))
                    mouse.click(Qt::LeftButton, centreOf(x, y));
        choose(Tool::None);
    }

    const Document &document() const { return form->document(); }
    // Limited to the image's size, so margin pixels do not appear here; tests that care about them
    // read Boxi.pixel() directly.
    QStringList image() const
    {
        return test::imageRows(document().Boxi, document().ImageWidth, document().ImageHeight);
    }
    // The preview has a surface of its own, so a change that reaches one and not the other shows
    // up when the two are compared.
    QStringList preview() const
    {
        return test::imageRows(document().PikkuBoxi, document().ImageWidth, document().ImageHeight);
    }

    bool undoEnabled() const { return find<QAction>("Undo")->isEnabled(); }

    // In an active window, with the pen: stroke A, a click on pixel (0, 0), then stroke B
    // pressed on (2, 0) and dragged to (4, 0), its button still down. False if the window
    // would not become active.
    bool strokeAThenHalfOfB()
    {
        // The callers go on with keyboard shortcuts, which need an active window.
        if (!activate())
            return false;
        choose(Tool::Pen);
        mouse.click(Qt::LeftButton, centreOf(0, 0));
        mouse.press(Qt::LeftButton, centreOf(2, 0));
        // The first row now reads "#.###.". The caller has to deal with the button still held.
        mouse.move(centreOf(4, 0));
        return true;
    }
};

} // namespace

// Lets Tool be a column of test data. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Tool)

class TestDrawing : public QObject {
    Q_OBJECT

private slots:
    // The column "modified" tells what the click alone does to the mark; toolClick() adds what
    // painting the fixture did. QPoint(13, 7) lies in pixel (2, 1), as 13 / 6 = 2 and 7 / 6 = 1,
    // but off its centre.
    void toolClick_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<bool>("white");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("modified");
        const QStringList white = whiteRows(6, 4);
        const QStringList ring{"####..", "#..#..", "####..", "......"};
        // clang-format off
        QTest::newRow("pen black left") << white << Tool::Pen << false << int(Qt::LeftButton) << QPoint(13, 7)
                                        << QStringList{"......", "..#...", "......", "......"} << true;
        // The right button paints the opposite of the chosen colour, so with black chosen it turns
        // the black pixel white.
        QTest::newRow("pen black right") << QStringList{"......", "..#...", "......", "......"} << Tool::Pen << false
                                         << int(Qt::RightButton) << QPoint(13, 7) << white << true;
        QTest::newRow("pen white left") << QStringList{"......", "..#...", "......", "......"} << Tool::Pen << true
                                        << int(Qt::LeftButton) << QPoint(13, 7) << white << true;
        QTest::newRow("pen middle") << white << Tool::Pen << false << int(Qt::MiddleButton) << QPoint(13, 7) << white << false;
        QTest::newRow("fill enclosed area") << ring << Tool::Fill << false << int(Qt::LeftButton) << centreOf(1, 1)
                                            << QStringList{"####..", "####..", "####..", "......"} << true;
        // The ring's two inner pixels, (1, 1) and (2, 1), stay white because the ring closes them
        // off from the start point.
        QTest::newRow("fill outside the ring") << ring << Tool::Fill << false << int(Qt::LeftButton) << centreOf(5, 3)
                                               << QStringList{"######", "#..###", "######", "######"} << true;
        // The start pixel already has the paint colour, so the image stays as it is.
        QTest::newRow("fill on the paint colour") << ring << Tool::Fill << false << int(Qt::LeftButton) << centreOf(0, 0)
                                                  << ring << true;
        // White chosen and the right button used: the fill is black and covers the whole image.
        QTest::newRow("fill white right") << white << Tool::Fill << true << int(Qt::RightButton) << centreOf(2, 2)
                                          << QStringList(4, QStringLiteral("######")) << true;
        // Unlike the pen, the fill tool marks the image as modified on a middle click although no
        // pixel changes.
        QTest::newRow("fill middle marks only") << white << Tool::Fill << false << int(Qt::MiddleButton)
                                                << centreOf(2, 2) << white << true;
        QTest::newRow("no tool") << white << Tool::None << false << int(Qt::LeftButton) << centreOf(1, 1) << white << false;
        QTest::newRow("no tool, right") << white << Tool::None << false << int(Qt::RightButton) << centreOf(1, 1) << white << false;
        // clang-format on
    }

    void toolClick()
    {
        QFETCH(QStringList, before);
        QFETCH(Tool, tool);
        QFETCH(bool, white);
        QFETCH(int, button);
        QFETCH(QPoint, at);
        QFETCH(QStringList, after);
        QFETCH(bool, modified);
        Drawing drawing;
        drawing.paint(before);
        // Makes sure the fixture is right before the click under test, so a failure further down
        // is due to the click.
        QCOMPARE(drawing.image(), before);
        const bool painted = before != whiteRows(6, 4);
        drawing.choose(tool);
        drawing.chooseColour(white);
        drawing.mouse.click(Qt::MouseButton(button), at);
        // The same rows are expected in four places: the document's image, its preview, and what
        // the window shows of each.
        QCOMPARE(drawing.image(), after);
        QCOMPARE(drawing.preview(), after);
        QCOMPARE(drawing.shownImage("Boxi"), after);
        QCOMPARE(drawing.shownImage("PikkuBoxi"), after);
        // A fixture painted with the pen has marked the image already.
        const bool marked = modified || painted;
        QCOMPARE(drawing.status(1), marked ? QStringLiteral("Modified") : QString());
        QCOMPARE(drawing.undoEnabled(), marked);
        QCOMPARE(drawing.document().Modified, marked ? 1 : 0);
    }

    void dragPaintsWithoutGaps()
    {
        Drawing drawing(10, 4);
        drawing.choose(Tool::Pen);
        // Two points five pixels apart: the pixels between them must come from a line and not from
        // the mouse events.
        drawing.mouse.drag(Qt::LeftButton, {centreOf(0, 0), centreOf(5, 0)});
        QCOMPARE(drawing.image().first(), QStringLiteral("######...."));
        // The first leg is a diagonal through (0, 3), (1, 2), (2, 1) and (3, 0); the others follow
        // the top row and then the last column down. The pixels of the first drag remain.
        drawing.mouse.drag(Qt::LeftButton, {centreOf(0, 3), centreOf(3, 0), centreOf(9, 0), centreOf(9, 3)});
        QCOMPARE(drawing.image(), (QStringList{"##########", "..#......#", ".#.......#", "#........#"}));
        QCOMPARE(drawing.preview(), drawing.image());
        QCOMPARE(drawing.shownImage("Boxi"), drawing.image());
        QCOMPARE(drawing.shownImage("PikkuBoxi"), drawing.image());
    }

    // With black chosen the right button paints white, which does not show on a white image. The
    // second drag therefore chooses white, so that the press paints black: (1, 1) turns black, and
    // the move to (5, 1) adds nothing.
    void rightDragPaintsOnlyThePress()
    {
        Drawing drawing;
        drawing.choose(Tool::Pen);
        drawing.mouse.drag(Qt::RightButton, {centreOf(0, 0), centreOf(5, 0)});
        QCOMPARE(drawing.image(), whiteRows(6, 4));
        drawing.chooseColour(true);
        drawing.mouse.drag(Qt::RightButton, {centreOf(1, 1), centreOf(5, 1)});
        QCOMPARE(drawing.image(), (QStringList{"......", ".#....", "......", "......"}));
    }

    void coordinates()
    {
        Drawing drawing(20, 10);
        drawing.mouse.move(centreOf(9, 3));
        // The gap before Y shrinks with the digits of X: four spaces after 9, two after 10.
        QCOMPARE(drawing.status(0), QStringLiteral("X: 9    Y: 3"));
        drawing.mouse.move(centreOf(10, 3));
        QCOMPARE(drawing.status(0), QStringLiteral("X: 10  Y: 3"));
        // Leaving the view with no button held leaves the last coordinates standing.
        drawing.mouse.move(QPoint(200, 30));
        QCOMPARE(drawing.status(0), QStringLiteral("X: 10  Y: 3"));
    }

    // With fill or no tool the text goes on counting outside the view, and the division by 6 drops
    // the fraction towards zero: -7 gives -1 and not -2, and 70 gives 11. With the pen the numbers
    // are blank, even at -3, which would divide to 0.
    void coordinatesDuringALeftDragOutside_data()
    {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<QPoint>("outside");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("fill, left of the view") << Tool::Fill << QPoint(-7, 13) << "X: -1    Y: 2";
        QTest::newRow("no tool, below") << Tool::None << QPoint(20, 70) << "X: 3    Y: 11";
        QTest::newRow("pen, right") << Tool::Pen << QPoint(70, 13) << "X:       Y:";
        QTest::newRow("pen, just left") << Tool::Pen << QPoint(-3, 13) << "X:       Y:";
        // clang-format on
    }

    void coordinatesDuringALeftDragOutside()
    {
        QFETCH(Tool, tool);
        QFETCH(QPoint, outside);
        QFETCH(QString, text);
        Drawing drawing(10, 10);
        drawing.choose(tool);
        // The left press on the view keeps the mouse there, so the moves outside still reach it.
        drawing.mouse.press(Qt::LeftButton, centreOf(1, 1));
        drawing.mouse.move(outside);
        QCOMPARE(drawing.status(0), text);
        // Ends the drag, so that no button is left down for the next row.
        drawing.mouse.release(Qt::LeftButton, outside);
    }

    void penDragOutOfTheViewAndBack()
    {
        Drawing drawing(10, 10);
        drawing.choose(Tool::Pen);
        drawing.mouse.press(Qt::LeftButton, centreOf(8, 5));
        // The image is 60 units wide and pixel 14 lies at 87, so the stroke runs on into the
        // margin of Boxi.
        drawing.mouse.move(centreOf(14, 5));
        drawing.mouse.move(centreOf(14, 8));
        drawing.mouse.move(centreOf(7, 8));
        drawing.mouse.release(Qt::LeftButton, centreOf(7, 8));
        const Surface &boxi = drawing.document().Boxi;
        for (int x = 8; x <= 14; ++x)
            QCOMPARE(boxi.pixel(x, 5), clBlack); // through the hidden margin
        for (int x = 7; x <= 14; ++x)
            QCOMPARE(boxi.pixel(x, 8), clBlack); // the segment back joins the outside point
        // Pixel (12, 5) was painted black in Boxi by the first segment, yet the preview's surface
        // keeps it white.
        QCOMPARE(drawing.document().PikkuBoxi.pixel(12, 5), clWhite); // the margin is never shown
        QCOMPARE(drawing.preview(), drawing.image());
        QCOMPARE(drawing.status(0), QStringLiteral("X: 7    Y: 8"));
    }

    void penPastTheTopLeftEdgePaintsTheFirstRowAndColumn()
    {
        Drawing drawing(10, 10);
        drawing.choose(Tool::Pen);
        drawing.mouse.press(Qt::LeftButton, centreOf(3, 3));
        // -5 / 6 is 0 and 21 / 6 is 3, so the point just outside counts as pixel (0, 3) for the
        // pen although the status line shows no numbers. In the same way (21, -4) becomes (3, 0).
        drawing.mouse.move(QPoint(-5, 21));
        QCOMPARE(drawing.status(0), QStringLiteral("X:       Y:"));
        drawing.mouse.move(QPoint(21, -4));
        drawing.mouse.release(Qt::LeftButton, QPoint(21, -4));
        QCOMPARE(drawing.document().Boxi.pixel(0, 3), clBlack);
        QCOMPARE(drawing.document().Boxi.pixel(3, 0), clBlack);
    }

    // Only the left button holds the mouse, so the view does not see this right release and takes
    // no snapshot for stroke B. The parity of 1 comes from stroke A, and Undo goes back to the
    // state before A.
    void rightPressReleasedOutsideTakesNoSnapshot()
    {
        Drawing drawing(10, 10);
        drawing.choose(Tool::Pen);
        drawing.mouse.click(Qt::LeftButton, centreOf(1, 1)); // stroke A
        drawing.mouse.press(Qt::RightButton, centreOf(1, 1)); // stroke B
        drawing.mouse.move(QPoint(200, 200));
        drawing.mouse.release(Qt::RightButton, QPoint(200, 200));
        QCOMPARE(drawing.document().UndoParity, 1);
        drawing.trigger("Undo");
        QCOMPARE(drawing.image(), whiteRows(10, 10)); // both A and B are taken back
    }

    // A right press on the grey field does not tie the mouse to the field. The view follows the
    // pointer once it is over it, and the release there takes a snapshot although no pixel was
    // painted.
    void rightPressBesideTheViewThenOverIt()
    {
        Drawing drawing(10, 10);
        drawing.choose(Tool::Pen);
        drawing.mouse.press(Qt::RightButton, QPoint(100, 100)); // on the grey field
        QCOMPARE(drawing.status(0), QStringLiteral("X:      Y:"));
        drawing.mouse.move(centreOf(2, 1));
        QCOMPARE(drawing.status(0), QStringLiteral("X: 2    Y: 1"));
        drawing.mouse.release(Qt::RightButton, centreOf(2, 1));
        QCOMPARE(drawing.document().UndoParity, 1);
        QCOMPARE(drawing.image(), whiteRows(10, 10));
    }

    // The counterpart for the left button: pressed on the grey field it holds the mouse there, so
    // the view sees neither the moves nor the right press and release made over it. The status
    // text stays as it was at the start.
    void leftPressElsewhereKeepsTheViewOut()
    {
        Drawing drawing(10, 10);
        drawing.choose(Tool::Pen);
        drawing.mouse.press(Qt::LeftButton, QPoint(100, 100));
        drawing.mouse.move(centreOf(2, 1));
        drawing.mouse.press(Qt::RightButton, centreOf(2, 1));
        drawing.mouse.release(Qt::RightButton, centreOf(2, 1));
        drawing.mouse.release(Qt::LeftButton, centreOf(2, 1));
        QCOMPARE(drawing.status(0), QStringLiteral("X:      Y:"));
        QCOMPARE(drawing.document().UndoParity, 0);
        QCOMPARE(drawing.image(), whiteRows(10, 10));
        // Once released, the view takes input again.
        drawing.mouse.click(Qt::LeftButton, centreOf(2, 1));
        QCOMPARE(drawing.document().Boxi.pixel(2, 1), clBlack);
    }

    void leftPressOnTheViewHoldsOtherButtons()
    {
        Drawing drawing(10, 10);
        drawing.choose(Tool::Pen);
        drawing.mouse.press(Qt::LeftButton, centreOf(1, 1));
        // (100, 30) is pixel (16, 5), as 100 / 6 = 16 and 30 / 6 = 5. The pen draws a line to it
        // from (1, 1), which also covers (15, 5).
        drawing.mouse.move(QPoint(100, 30));
        drawing.mouse.press(Qt::RightButton, QPoint(100, 30)); // outside, still the view's
        drawing.mouse.release(Qt::RightButton, QPoint(100, 30));
        drawing.mouse.release(Qt::LeftButton, QPoint(100, 30));
        // One release of the right and one of the left button flip the parity to 1 and back to 0.
        QCOMPARE(drawing.document().UndoParity, 0); // two releases reached the view
        QCOMPARE(drawing.document().Boxi.pixel(16, 5), clWhite); // the right press painted white
        QCOMPARE(drawing.document().Boxi.pixel(15, 5), clBlack);
    }

    // Uses the fill tool because with it even a middle click sets Modified; these two buttons must
    // not do that either.
    void otherButtonsAreIgnored()
    {
        Drawing drawing(10, 10);
        drawing.choose(Tool::Fill);
        drawing.mouse.click(Qt::BackButton, centreOf(1, 1));
        drawing.mouse.click(Qt::ForwardButton, centreOf(1, 1));
        QCOMPARE(drawing.document().Modified, 0);
        QCOMPARE(drawing.document().UndoParity, 0);
        QCOMPARE(drawing.image(), whiteRows(10, 10));
    }

    void doubleClickIsTwoPresses_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("white"); // the colour the second pixel turns
        QTest::newRow("left") << int(Qt::LeftButton) << false;
        QTest::newRow("right") << int(Qt::RightButton) << true;
    }

    void doubleClickIsTwoPresses()
    {
        QFETCH(int, button);
        QFETCH(bool, white);
        Drawing drawing(10, 10);
        // The right button paints white here, which shows on black pixels, so the row is blackened
        // first.
        if (white)
            drawing.paint({"##########"});
        drawing.choose(Tool::Pen);
        // Painting the row has taken snapshots of its own, so the parity is compared with its
        // value here and not with 0.
        const int parity = drawing.document().UndoParity;
        // The second press lands on the next pixel; Qt still makes it a double click.
        drawing.mouse.doubleClickAcross(Qt::MouseButton(button), QPoint(5, 3), QPoint(7, 3));
        const Colour painted = white ? clWhite : clBlack;
        QCOMPARE(drawing.document().Boxi.pixel(0, 0), painted);
        QCOMPARE(drawing.document().Boxi.pixel(1, 0), painted);
        QCOMPARE(drawing.document().UndoParity, parity); // two releases, two snapshots
    }

    void disabledViewTakesNoInput_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }

    void disabledViewTakesNoInput()
    {
        QFETCH(int, button);
        Drawing drawing(10, 10);
        drawing.trigger("New"); // the view keeps its size but waits for OK
        // Both tools are tried, since they act on different events: the fill on the press, the pen
        // on the moves as well.
        drawing.choose(Tool::Fill);
        drawing.mouse.drag(Qt::MouseButton(button), {centreOf(1, 1), centreOf(4, 4)});
        drawing.choose(Tool::Pen);
        drawing.mouse.drag(Qt::MouseButton(button), {centreOf(1, 1), centreOf(4, 4)});
        QCOMPARE(drawing.image(), whiteRows(10, 10));
        QCOMPARE(drawing.document().Modified, 0);
        QCOMPARE(drawing.document().UndoParity, 0);
        QVERIFY(!drawing.undoEnabled());
        // The drags moved over the view, and not even the coordinates followed.
        QCOMPARE(drawing.status(0), QStringLiteral("X:      Y:"));
    }

    void nothingReachesTheViewBeforeASize()
    {
        // A plain Editor, because the constructor of Drawing would already apply a size.
        Editor editor;
        editor.mouse.clickWidget(editor.find<QWidget>("Pen"));
        // With a size applied, this point would be in pixel (0, 0), which is checked below.
        editor.mouse.click(Qt::LeftButton, QPoint(3, 3));
        QCOMPARE(editor.form->document().Modified, 0);
        QCOMPARE(editor.form->document().Boxi.pixel(0, 0), clWhite);
    }

    // Only the left button holds the mouse: with the right or middle button held since a press
    // on the view, a left click anywhere else in the window still does what it always does.
    void leftClicksWorkWhileAnotherButtonIsHeld_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("target");
        // clang-format off
        QTest::newRow("right, Pen") << int(Qt::RightButton) << "Pen";
        QTest::newRow("right, Fill") << int(Qt::RightButton) << "Fill";
        QTest::newRow("right, white patch") << int(Qt::RightButton) << "PiirtoWhite";
        QTest::newRow("right, menu bar") << int(Qt::RightButton) << "MainMenu1";
        QTest::newRow("middle, Pen") << int(Qt::MiddleButton) << "Pen";
        QTest::newRow("middle, white patch") << int(Qt::MiddleButton) << "PiirtoWhite";
        QTest::newRow("middle, menu bar") << int(Qt::MiddleButton) << "MainMenu1";
        // clang-format on
    }

    void leftClicksWorkWhileAnotherButtonIsHeld()
    {
        QFETCH(int, held);
        QFETCH(QString, target);
        const auto button = Qt::MouseButton(held);
        Drawing drawing(10, 10);
        // No tool is chosen yet, so the press paints nothing and the image stays white for the
        // stroke at the end.
        drawing.mouse.press(button, centreOf(2, 2));
        // Looked up by the name in the row, which may belong to a tool button, a colour patch or
        // the menu bar, hence the plain QWidget.
        QWidget *widget = drawing.form->findChild<QWidget *>(target);
        QVERIFY(widget);
        // On the menu bar, File sits at its left end.
        const QPoint at = target == QLatin1String("MainMenu1")
                              ? widget->mapTo(drawing.form.get(), QPoint(12, widget->height() / 2))
                              : widget->mapTo(drawing.form.get(), widget->rect().center());
        drawing.mouse.moveWindow(at);
        drawing.mouse.pressWindow(Qt::LeftButton, at);
        drawing.mouse.releaseWindow(Qt::LeftButton, at);
        if (target == QLatin1String("MainMenu1")) {
            QMenu *file = drawing.find<QMenu>("Demo1");
            // The popup may take a few turns of the event loop to open, so the check is repeated
            // for a while.
            QTRY_COMPARE(QApplication::activePopupWidget(), file);
            // Closes the menu again; an open popup would take the mouse events that follow.
            QTest::keyClick(file, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else if (target == QLatin1String("PiirtoWhite")) {
            QCOMPARE(drawing.form->currentColour(), clWhite);
        } else {
            QVERIFY(drawing.find<QToolButton>(qPrintable(target))->isChecked());
        }
        drawing.mouse.releaseWindow(button, at);
        // The view kept its own rules: the release away from it took no snapshot, and the view
        // takes the next stroke as usual.
        QCOMPARE(drawing.document().UndoParity, 0);
        // Sets tool and colour back whatever the row clicked: the Fill row has to switch tools,
        // and the white patch rows have to return to black.
        drawing.choose(Tool::Pen);
        drawing.chooseColour(false);
        drawing.mouse.drag(Qt::LeftButton, {centreOf(0, 0), centreOf(2, 0)});
        QCOMPARE(drawing.image().first(), QStringLiteral("###......."));
        // One stroke ended on the view, so one snapshot, which shows that the earlier press and
        // release left nothing pending.
        QCOMPARE(drawing.document().UndoParity, 1);
    }

    // The same rule before there is an image: a right button held on the grey field must not keep
    // OK from taking the 7 and 5 typed in the size fields.
    void okWorksWhileTheRightButtonIsHeldOnTheField()
    {
        Editor editor;
        auto *width = editor.find<QLineEdit>("Leveys");
        auto *height = editor.find<QLineEdit>("Korkeus");
        width->setText(QStringLiteral("7"));
        height->setText(QStringLiteral("5"));
        const QPoint field(100, 100);
        editor.mouse.pressWindow(Qt::RightButton, field);
        editor.mouse.clickWidget(editor.find<QWidget>("OKButton"));
        editor.mouse.releaseWindow(Qt::RightButton, field);
        QCOMPARE(editor.form->document().ImageWidth, 7);
        QCOMPARE(editor.form->document().ImageHeight, 5);
    }

    // The handlers go by the buttons held: a middle press during a left pen stroke paints a dot
    // in the current colour, as the left button is held. Ctrl+Z mid-stroke first takes the
    // stroke back, so that the dot shows.
    void middlePressDuringALeftStrokePaintsADot()
    {
        Drawing drawing(6, 2);
        // Ctrl+Z below is a shortcut and needs the window active.
        drawing.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(drawing.form.get()));
        drawing.choose(Tool::Pen);
        drawing.mouse.press(Qt::LeftButton, centreOf(0, 0));
        drawing.mouse.move(centreOf(4, 0));
        QCOMPARE(drawing.image().first(), QStringLiteral("#####."));
        QTest::keyClick(drawing.form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(drawing.image(), whiteRows(6, 2)); // the button is still down: undone as it stands
        drawing.mouse.press(Qt::MiddleButton, centreOf(4, 0));
        // The dot alone: no line is drawn to it from the start of the stroke at (0, 0). Without
        // the left button held, a middle click with the pen paints nothing, as "pen middle" in
        // toolClick_data() shows.
        QCOMPARE(drawing.image(), (QStringList{"....#.", "......"}));
        drawing.mouse.release(Qt::MiddleButton, centreOf(4, 0));
        drawing.mouse.release(Qt::LeftButton, centreOf(4, 0));
        QCOMPARE(drawing.document().UndoParity, 0); // both releases reached the view
    }

    // The fill stays inside the image: it reaches the last column but not the hidden margin, so
    // it cannot come back into the image around a wall, and a fill started in the margin (a
    // right press while a left drag holds the mouse) paints nothing.
    void fillStaysInsideTheImage()
    {
        Drawing drawing(6, 3);
        // A wall in column 2 over the full height: inside the image there is no way from one side
        // to the other.
        drawing.paint({"..#...", "..#...", "..#..."});
        drawing.choose(Tool::Fill);
        drawing.mouse.click(Qt::LeftButton, centreOf(4, 1));
        QCOMPARE(drawing.image(), (QStringList{"..####", "..####", "..####"}));
        // (6, 0) lies just right of the last column and (3, 3) just below the last row. A fill
        // that entered row 3 could pass under the wall and come up on the left side.
        QCOMPARE(drawing.document().Boxi.pixel(6, 0), clWhite);
        QCOMPARE(drawing.document().Boxi.pixel(3, 3), clWhite);

        drawing.mouse.press(Qt::LeftButton, centreOf(2, 0)); // on black: the left fill does nothing
        // The left button is still down, so the view keeps the mouse and gets the right press at
        // (9, 1), beyond the image's six columns.
        drawing.mouse.move(centreOf(9, 1));
        drawing.mouse.press(Qt::RightButton, centreOf(9, 1)); // pixel (9, 1) of the margin
        drawing.mouse.release(Qt::RightButton, centreOf(9, 1));
        drawing.mouse.release(Qt::LeftButton, centreOf(9, 1));
        QCOMPARE(drawing.image(), (QStringList{"..####", "..####", "..####"}));
        QCOMPARE(drawing.document().Boxi.pixel(9, 1), clWhite);
        // The left side of the wall is still untouched.
        QCOMPARE(drawing.document().Boxi.pixel(0, 0), clWhite);
    }

    // A menu that takes the mouse mid-stroke swallows the left release; the stroke still ends
    // once, so Undo takes back that stroke alone.
    void strokeCutShortByAMenuEndsOnce()
    {
        Drawing drawing(6, 2);
        QVERIFY(drawing.strokeAThenHalfOfB());
        // Alt+F opens the File menu while the left button is still down.
        QTest::keyClick(drawing.form->windowHandle(), Qt::Key_F, Qt::AltModifier);
        QMenu *file = drawing.find<QMenu>("Demo1");
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        // Sent to the menu's window at a point outside the menu, as the popup has the mouse; the
        // form gets no release.
        QTest::mouseRelease(file->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The part of stroke B drawn before the menu opened stays in the image.
        QCOMPARE(drawing.image().first(), QStringLiteral("#.###."));
        QTest::keyClick(drawing.form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        // Stroke A is still there, so a snapshot was taken between the strokes and B did not merge
        // with A.
        QCOMPARE(drawing.image().first(), QStringLiteral("#....."));
        QVERIFY(!drawing.undoEnabled());
        // The stroke ended once: the next one starts afresh and draws no line from B's end.
        drawing.mouse.click(Qt::LeftButton, centreOf(5, 1));
        // Had stroke B still been open, a line would join its end at (4, 0) to (5, 1).
        QCOMPARE(drawing.image(), (QStringList{"#.....", ".....#"}));
    }

    // A close request mid-stroke: the save prompt takes the release, and Cancel keeps the
    // window. The stroke still ends once, whatever comes next: Undo from the menu by a click,
    // which first shows the window the button is up, or by the keyboard; or a new stroke
    // pressed where the pointer was left.
    void strokeCutShortByACloseRequestEndsOnce_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("shown"); // the first row of the image at the end
        // clang-format off
        QTest::newRow("Edit > Undo, clicked") << "click Undo" << "#.....";
        QTest::newRow("Ctrl+Z") << "Ctrl+Z" << "#.....";
        // The new stroke is a click on (4, 0), already black, so taking it back leaves A and B:
        // "#.###.". If stroke B had not been closed off before, Undo would take it back along with
        // the new one.
        QTest::newRow("a new stroke, then Undo") << "stroke, Undo" << "#.###.";
        // clang-format on
    }

    void strokeCutShortByACloseRequestEndsOnce()
    {
        QFETCH(QString, next);
        QFETCH(QString, shown);
        Drawing drawing(6, 2);
        QVERIFY(drawing.strokeAThenHalfOfB());
        // Starts at a value the parity does not have, so the check below also fails if the prompt
        // is not shown.
        int snapshotsWhilePrompted = -1;
        drawing.dialogs->promptAnswers.push_back(SaveChangesAnswer::Cancel);
        // Runs inside the close() call below, so the local variables it refers to are still alive.
        drawing.dialogs->whilePromptShown = [&] {
            // The prompt is modal: the window beneath it never sees the release.
            QDialog prompt(drawing.form.get());
            prompt.setModal(true);
            prompt.show();
            QTest::mouseRelease(drawing.form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                drawing.mouse.windowPosition(centreOf(4, 0)));
            snapshotsWhilePrompted = drawing.document().UndoParity;
        };
        // close() reports false because the answer Cancel refuses it.
        QVERIFY(!drawing.form->windowHandle()->close());
        QVERIFY(drawing.form->isVisible());
        // The 1 is the snapshot of stroke A.
        QCOMPARE(snapshotsWhilePrompted, 1); // the stroke had not ended before the prompt
        // The window system gives the window the keyboard back when the prompt closes;
        // offscreen, the test does.
        drawing.form->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), drawing.form.get());

        // Goes through the menu with real mouse events, since the pointer's move over the window
        // is what tells it that the button is up; trigger("Undo") would skip that.
        if (next == QLatin1String("click Undo")) {
            QMenuBar *bar = drawing.find<QMenuBar>("MainMenu1");
            QMenu *edit = drawing.find<QMenu>("Editti");
            // actionGeometry() is in the menu bar's coordinates, so the point is mapped to the
            // form before it is sent to the window.
            const QPoint onEdit = bar->mapTo(drawing.form.get(), bar->actionGeometry(edit->menuAction()).center());
            drawing.mouse.moveWindow(onEdit);
            drawing.mouse.pressWindow(Qt::LeftButton, onEdit);
            drawing.mouse.releaseWindow(Qt::LeftButton, onEdit);
            QTRY_COMPARE(QApplication::activePopupWidget(), edit);
            const QPoint onUndo = edit->actionGeometry(drawing.find<QAction>("Undo")).center();
            // The open menu is a window of its own, so the events go to its handle in its own
            // coordinates.
            QTest::mouseMove(edit->windowHandle(), onUndo);
            QTest::mouseClick(edit->windowHandle(), Qt::LeftButton, Qt::NoModifier, onUndo);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else if (next == QLatin1String("Ctrl+Z")) {
            QTest::keyClick(drawing.form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        } else {
            drawing.mouse.click(Qt::LeftButton, centreOf(4, 0)); // stroke C, on B's last pixel
            drawing.trigger("Undo");
        }
        QCOMPARE(drawing.image().first(), shown);
        QVERIFY(!drawing.undoEnabled());
    }

    // The two tool buttons exclude each other, but a click on the checked one releases it, so
    // having no tool is a valid state. choose() depends on both.
    void toolButtonsAndColours()
    {
        Drawing drawing;
        auto *pen = drawing.find<QToolButton>("Pen");
        auto *fill = drawing.find<QToolButton>("Fill");
        drawing.mouse.clickWidget(fill);
        drawing.mouse.clickWidget(pen);
        QVERIFY(pen->isChecked() && !fill->isChecked());
        drawing.mouse.clickWidget(pen);
        QVERIFY(!pen->isChecked() && !fill->isChecked());
        drawing.mouse.clickWidget(drawing.find<QWidget>("PiirtoWhite"), Qt::RightButton);
        QCOMPARE(drawing.form->currentColour(), clBlack); // only a left click picks
        drawing.mouse.clickWidget(drawing.find<QWidget>("PiirtoWhite"));
        QCOMPARE(drawing.form->currentColour(), clWhite);
        // The mask drops the alpha byte, leaving the colour to compare with white.
        QCOMPARE(drawing.find<QWidget>("ColorPaneeli")->grab().toImage().pixel(15, 20) & 0xFFFFFF, 0xFFFFFFu);
        // Tool and colour outlast New.
        drawing.mouse.clickWidget(fill);
        drawing.trigger("New");
        QVERIFY(fill->isChecked());
        QCOMPARE(drawing.form->currentColour(), clWhite);
    }

    // The strokes sit at x = 0, 2 and 4 with gaps between them, so the first row tells which of
    // them are left: "#.#..." is A and B. Undo goes back one step: in "ABuu" the second u changes
    // nothing. In "ABnu" the click without a tool has taken a snapshot too, so there is nothing
    // for Undo to take back.
    void undo_data()
    {
        QTest::addColumn<QString>("script"); // A, B, C: pen strokes; u: Undo; n: a no-tool click
        QTest::addColumn<QStringList>("after");
        const QString a = QStringLiteral("#.....");
        const QString ab = QStringLiteral("#.#...");
        // clang-format off
        QTest::newRow("first stroke, undo") << "Au" << whiteRows(6, 4);
        QTest::newRow("two strokes, undo") << "ABu" << (QStringList{a, "......", "......", "......"});
        QTest::newRow("undo, stroke, undo") << "AuCu" << whiteRows(6, 4);
        QTest::newRow("no-tool click, undo") << "ABnu" << (QStringList{ab, "......", "......", "......"});
        QTest::newRow("undo twice") << "ABuu" << (QStringList{a, "......", "......", "......"});
        // clang-format on
    }

    void undo()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, after);
        Drawing drawing;
        for (const QChar step : script) {
            switch (step.toLatin1()) {
            case 'A':
                // Chosen at every stroke, since an 'n' step may have released the pen; if it is
                // still down this clicks nothing.
                drawing.choose(Tool::Pen);
                drawing.mouse.click(Qt::LeftButton, centreOf(0, 0));
                break;
            case 'B':
                drawing.choose(Tool::Pen);
                drawing.mouse.click(Qt::LeftButton, centreOf(2, 0));
                break;
            case 'C':
                drawing.choose(Tool::Pen);
                drawing.mouse.click(Qt::LeftButton, centreOf(4, 0));
                break;
            case 'n':
                drawing.choose(Tool::None);
                drawing.mouse.click(Qt::LeftButton, centreOf(5, 3));
                break;
            case 'u':
                drawing.trigger("Undo");
                break;
            }
        }
        QCOMPARE(drawing.image(), after);
        QCOMPARE(drawing.preview(), after);
        QCOMPARE(drawing.shownImage("Boxi"), after);
        QCOMPARE(drawing.shownImage("PikkuBoxi"), after);
        // Every script ends with an undo, after which there is no further step to go back.
        QVERIFY(!drawing.undoEnabled());
        // Undo does not clear the mark, even when the image is white again as in "Au".
        QCOMPARE(drawing.document().Modified, 1);
        QCOMPARE(drawing.status(1), QStringLiteral("Modified"));
    }

    void undoKeepsTheMarginAndSetsModified()
    {
        Drawing drawing(4, 4);
        drawing.choose(Tool::Pen);
        // The image is four pixels wide, so columns 4 to 6 of this stroke lie in the margin.
        drawing.mouse.drag(Qt::LeftButton, {centreOf(1, 1), centreOf(6, 1)});
        drawing.trigger("Undo");
        // Restores the image's own 4 by 4 pixels and nothing beyond them.
        QCOMPARE(drawing.image(), whiteRows(4, 4));
        QCOMPARE(drawing.document().Boxi.pixel(5, 1), clBlack); // margin pixels stay
    }

    void ctrlZ()
    {
        Drawing drawing;
        drawing.form->activateWindow();
        // Key events reach the shortcut when the window is active, so the test waits for that
        // first.
        QVERIFY(QTest::qWaitForWindowActive(drawing.form.get()));
        drawing.choose(Tool::Pen);
        drawing.mouse.click(Qt::LeftButton, centreOf(0, 0));
        drawing.mouse.click(Qt::LeftButton, centreOf(1, 0));
        QTest::keyClick(drawing.form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        // The two clicks are separate strokes, so the second alone is taken back.
        QCOMPARE(drawing.image().first(), QStringLiteral("#....."));
        QVERIFY(!drawing.undoEnabled());
        // Disabled, Ctrl+Z does nothing.
        QTest::keyClick(drawing.form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(drawing.image().first(), QStringLiteral("#....."));
    }
};

// Creates a QApplication, as the tests need real widgets, menus and windows.
QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"

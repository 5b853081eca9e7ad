/*
 * Drives the drawing tools without a window: the handlers get a Document and a FakeFormControls
 * whose button states the tests set and read back. Positions are given in view units, six to an
 * image pixel, and PixelOf and CoordinateText are checked on that scale by themselves. A press
 * draws and a release takes the undo snapshot, so the undo test has to send both for each stroke.
 */
#include "editing/tools.h"
#include "editing/undo.h"
#include "support/fake_form_controls.h"

#include <QTest>

using namespace bitloom;
using test::FakeFormControls;

namespace {

Document imageOf(int width, int height)
{
    Document document;
    document.ImageWidth = width;
    document.ImageHeight = height;
    document.ImageRect = Rect{0, 0, width, height};
    return document;
}

} // namespace

class TestTools : public QObject {
    Q_OBJECT

private slots:
    void pixelUnderThePointer_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("pixel");
        // clang-format off
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("5") << 5 << 0;
        QTest::newRow("6") << 6 << 1;
        QTest::newRow("575") << 575 << 95;
        // Integer division drops the fraction toward zero, so -5 to 5 all fall on pixel 0, and -1
        // begins at -6.
        QTest::newRow("-1 truncates toward zero") << -1 << 0;
        QTest::newRow("-5") << -5 << 0;
        QTest::newRow("-6") << -6 << -1;
        QTest::newRow("-7") << -7 << -1;
        // clang-format on
    }

    void pixelUnderThePointer()
    {
        QFETCH(int, view);
        QFETCH(int, pixel);
        QCOMPARE(PixelOf(view), pixel);
    }

    void coordinateTexts_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("pixel 9") << 59 << 18 << "X: 9    Y: 3";
        QTest::newRow("pixel 10") << 60 << 18 << "X: 10  Y: 3";
        QTest::newRow("negative") << -7 << 13 << "X: -1    Y: 2";
        QTest::newRow("negative y") << 100 << -20 << "X: 16  Y: -3";
        // clang-format on
    }

    void coordinateTexts()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(CoordinateText(x, y)), text);
    }

    void bothButtonsRunBothBranchesRightLast()
    {
        Document document = imageOf(10, 10);
        FakeFormControls controls;
        controls.pen = true;
        // 13 / 6 = 2 and 7 / 6 = 1, hence pixel (2, 1) below.
        BoxiMouseDown(document, controls, {true, true}, 13, 7);
        QCOMPARE(document.Boxi.pixel(2, 1), clWhite); // black first, then the right button's white
        QCOMPARE(document.Modified, 1);
        QCOMPARE(controls.modifiedMark, std::string("Modified"));
        QVERIFY(controls.undoEnabled);
    }

    void middlePressWithTheFillStillMarksModified()
    {
        Document document = imageOf(10, 10);
        FakeFormControls controls;
        controls.fill = true;
        // Neither left nor right is down, so nothing is filled, yet the press still counts as a
        // change.
        BoxiMouseDown(document, controls, {false, false}, 3, 3);
        QCOMPARE(document.Boxi.pixel(0, 0), clWhite);
        QCOMPARE(document.Modified, 1);
    }

    void toolButtonsRaiseEachOther()
    {
        // A click handler runs after its own button has gone down, so for a moment both are down
        // and the handler has to raise the other one.
        FakeFormControls controls;
        controls.fill = true;
        controls.pen = true; // the pen button has just gone down
        PenClick(controls);
        QVERIFY(controls.pen && !controls.fill);
        controls.fill = true;
        FillClick(controls);
        QVERIFY(!controls.pen && controls.fill);
    }

    void undoRestoresTheOlderSnapshotIntoBoth()
    {
        Document document = imageOf(4, 4);
        FakeFormControls controls;
        controls.pen = true;
        BoxiMouseDown(document, controls, {true, false}, 0, 0);
        BoxiMouseUp(document); // snapshot A in UndoBoxi2
        // View x 6 is pixel 1, so snapshot B has both pixels black while A has only pixel 0.
        BoxiMouseDown(document, controls, {true, false}, 6, 0);
        BoxiMouseUp(document); // snapshot B in UndoBoxi1
        UndoClick(document, controls);
        QCOMPARE(document.Boxi.pixel(0, 0), clBlack);
        QCOMPARE(document.Boxi.pixel(1, 0), clWhite);
        // UndoBoxi1 held B until now. Both snapshots must equal A after the undo, or the stroke
        // just undone could come back from the other one.
        QCOMPARE(document.UndoBoxi1.pixel(1, 0), clWhite);
        // The small picture has to follow the undo as well.
        QCOMPARE(document.PikkuBoxi.pixel(0, 0), clBlack);
        // There is nothing older to return to, so undo goes back a single step and its button is
        // switched off.
        QVERIFY(!controls.undoEnabled);
        QCOMPARE(document.UndoParity, 0);
    }
};

QTEST_GUILESS_MAIN(TestTools)
#include "tst_tools.moc"

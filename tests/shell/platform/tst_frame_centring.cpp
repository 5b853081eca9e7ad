// A window centred together with its frame, when the window manager reports that frame late or
// first reports a frame it has not finished sizing: the frame is faked, the window is real.
#include "shell/platform/frame_centring.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace bitloom;

namespace {

const QSize innerSize(300, 200);
// What KWin's frame looks like to X for a moment: the window taken in, its frame still 1 x 1.
const QMargins unsizedFrame(0, 0, -299, -199);
const QMargins breezeFrame(0, 37, 0, 0);
const QMargins otherFrame(4, 30, 4, 4);

QPoint centredInnerPosition(const QWidget &window, const QMargins &frame)
{
    return centredFramePosition(window.screen()->availableGeometry(), innerSize, frame) +
           QPoint(frame.left(), frame.top());
}

// What the window system does when it has learnt something of the window: the window hears
// of it as an expose.
void exposeAgain(QWidget &window)
{
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window.size())));
    QCoreApplication::sendEvent(window.windowHandle(), &expose);
}

} // namespace

class TestFrameCentring : public QObject {
    Q_OBJECT

private slots:
    void isKnownFrame_data()
    {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<bool>("known");
        QTest::newRow("none") << QMargins() << false;
        QTest::newRow("KWin's frame while still 1 x 1") << QMargins(0, 0, -728, -538) << false;
        QTest::newRow("one side negative") << QMargins(4, 30, 4, -1) << false;
        QTest::newRow("left negative") << QMargins(-1, 30, 4, 4) << false;
        QTest::newRow("title bar alone") << breezeFrame << true;
        QTest::newRow("all round") << QMargins(1, 20, 1, 1) << true;
    }

    void isKnownFrame()
    {
        QFETCH(QMargins, frame);
        QFETCH(bool, known);
        QCOMPARE(bitloom::isKnownFrame(frame), known);
    }

    // The window is centred when shown with the frame known then (its own, or else the one of a
    // window framed already), and centred again once its own real frame arrives, unless it has
    // been moved in the meantime with that frame. A place X reports before the window is framed
    // is nobody's move (KWin 6 reports (0, 0) while it frames the window).
    void centredOnceTheRealFrameArrives_data()
    {
        QTest::addColumn<QMargins>("frameLike"); // the frame of a window framed already
        QTest::addColumn<QMargins>("atShow"); // the window's own frame when shown
        QTest::addColumn<QMargins>("arriving"); // its own frame, later
        QTest::addColumn<bool>("movedMeanwhile");
        QTest::addColumn<bool>("staysMoved");
        QTest::addColumn<QMargins>("firstWith"); // the frame it is centred with when shown
        QTest::addColumn<QMargins>("finallyWith"); // unless moved
        // clang-format off
        QTest::newRow("frame known at once") << QMargins() << breezeFrame << breezeFrame << false << false << breezeFrame << breezeFrame;
        QTest::newRow("an unsized frame first") << QMargins() << unsizedFrame << breezeFrame << false << false << QMargins() << breezeFrame;
        QTest::newRow("not framed yet") << QMargins() << QMargins() << breezeFrame << false << false << QMargins() << breezeFrame;
        QTest::newRow("never framed") << QMargins() << unsizedFrame << QMargins() << false << false << QMargins() << QMargins();
        QTest::newRow("placed by X before its frame came") << QMargins() << QMargins() << breezeFrame << true << false << QMargins() << breezeFrame;
        QTest::newRow("moved by X while its frame is unsized") << QMargins() << unsizedFrame << breezeFrame << true << false << QMargins() << breezeFrame;
        QTest::newRow("the other window's frame stands in") << breezeFrame << QMargins() << breezeFrame << false << false << breezeFrame << breezeFrame;
        QTest::newRow("the other window's frame differs") << otherFrame << unsizedFrame << breezeFrame << false << false << otherFrame << breezeFrame;
        QTest::newRow("the other window's frame unsized too") << unsizedFrame << unsizedFrame << breezeFrame << false << false << QMargins() << breezeFrame;
        // clang-format on
    }

    void centredOnceTheRealFrameArrives()
    {
        QFETCH(QMargins, frameLike);
        QFETCH(QMargins, atShow);
        QFETCH(QMargins, arriving);
        QFETCH(bool, movedMeanwhile);
        QFETCH(bool, staysMoved);
        QFETCH(QMargins, firstWith);
        QFETCH(QMargins, finallyWith);

        QWidget other;
        other.setGeometry(10, 10, 100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QMargins frame = atShow;
        QWidget window;
        window.setFixedSize(innerSize);
        new FrameCentring(&window, &other,
                          [&](const QWindow &handle) { return &handle == other.windowHandle() ? frameLike : frame; });

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry().topLeft(), centredInnerPosition(window, firstWith));

        QPoint movedTo;
        if (movedMeanwhile) {
            movedTo = window.pos() + QPoint(-50, 40);
            window.move(movedTo);
            QTRY_COMPARE(window.pos(), movedTo);
            QTest::qWait(20); // for the window system to report the move
        }
        frame = arriving;
        exposeAgain(window);
        QTest::qWait(20);
        if (staysMoved)
            QCOMPARE(window.pos(), movedTo);
        else
            QCOMPARE(window.geometry().topLeft(), centredInnerPosition(window, finallyWith));

        // Placed once with its real frame, the window stays where the user puts it. (A window never
        // framed is moved by no window manager.)
        if (bitloom::isKnownFrame(frame))
            staysWhereTheUserMovesIt(window, frame, QPoint(30, 20));
    }

    // While KWin frames a window, X may report a frame that is not yet the real one (the title
    // bar's height at the bottom): the window follows each frame reported until it is moved.
    void followsTheFrameUntilMoved()
    {
        QMargins frame;
        QWidget window;
        window.setFixedSize(innerSize);
        new FrameCentring(&window, nullptr, [&](const QWindow &) { return frame; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry().topLeft(), centredInnerPosition(window, QMargins()));
        for (const QMargins &reported : {QMargins(0, 0, 0, 37), breezeFrame}) {
            frame = reported;
            exposeAgain(window);
            QTest::qWait(20);
            QCOMPARE(window.geometry().topLeft(), centredInnerPosition(window, reported));
        }
        staysWhereTheUserMovesIt(window, frame, QPoint(-40, 10));
    }

private:
    // Moves the window by `offset`, as a user would, then lets another frame arrive: the
    // window stays where it was put.
    static void staysWhereTheUserMovesIt(QWidget &window, QMargins &frame, QPoint offset)
    {
        const QPoint placed = window.pos() + offset;
        window.move(placed);
        QTRY_COMPARE(window.pos(), placed);
        QTest::qWait(20);
        frame = otherFrame;
        exposeAgain(window);
        QTest::qWait(20);
        QCOMPARE(window.pos(), placed);
    }
};

QTEST_MAIN(TestFrameCentring)
#include "tst_frame_centring.moc"

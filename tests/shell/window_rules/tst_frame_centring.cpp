// A window centred together with its frame, when the window manager reports that frame late or
// first reports a frame it has not finished sizing: the frame is faked, the window is real.
#include "shell/window_rules/frame_centring.h"

#include <QMoveEvent>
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
const QMargins lastFrame(3, 25, 3, 3);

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

// One report of X about the window: the frame it has then, and a place, either the one the
// window asked for in its request `request` (counted from 0 at show, -1 the latest) or `place`.
struct Report {
    QMargins frame;
    int request;
    QPoint place;
};
constexpr int noRequest = -100;
Report answer(const QMargins &frame, int request) { return {frame, request, {}}; }
Report at(const QMargins &frame, QPoint place) { return {frame, noRequest, place}; }

// Where KWin puts a window by its own rule before it has acted on the window's request, and
// where a user drags it.
const QPoint kwinsPlace(50, 60);
const QPoint usersPlace(123, 45);

// A work area smaller than the window, where a window manager keeps the window's frame (its
// top-left corner at the area's) whatever place the window asks for.
const QRect smallWorkArea(10, 20, 200, 150);

// A window manager that answers late and out of order. The offscreen platform reports each
// request of the window at once; this one keeps those reports from the window, records them as
// requests, and reports instead what a test says, when it says it. One that `clamps` answers
// every request with the window kept on `smallWorkArea`.
class LateWindowManager : public QObject {
public:
    explicit LateWindowManager(QWidget &window, bool clamps) : m_window(window), m_clamps(clamps)
    {
        window.windowHandle()->installEventFilter(this);
    }

    QMargins frame;
    QList<QPoint> requests;

    QPoint reported() const { return m_reported; }

    // Where it puts the window when asked for `place`, with the frame it has then.
    QPoint answerTo(QPoint place) const
    {
        return m_clamps ? smallWorkArea.topLeft() + QPoint(frame.left(), frame.top()) : place;
    }

    void report(const Report &report)
    {
        QCoreApplication::processEvents(); // the requests made so far
        frame = report.frame;
        QPoint place = report.place;
        if (report.request != noRequest) {
            const qsizetype index = report.request < 0 ? requests.size() + report.request : report.request;
            QVERIFY2(index >= 0 && index < requests.size(), "a report of a request never made");
            place = answerTo(requests[index]);
        }
        QMoveEvent move(place, m_reported);
        m_reported = place;
        QCoreApplication::sendEvent(m_window.windowHandle(), &move);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Move || !event->spontaneous())
            return false;
        requests.append(static_cast<QMoveEvent *>(event)->pos());
        return true;
    }

private:
    QWidget &m_window;
    bool m_clamps;
    QPoint m_reported;
};

} // namespace

Q_DECLARE_METATYPE(QList<Report>)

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
        QTest::newRow("moved with its frame, then another frame") << QMargins() << breezeFrame << otherFrame << true << true << breezeFrame << breezeFrame;
        QTest::newRow("moved with the frame that stood in, then another") << breezeFrame << breezeFrame << otherFrame << true << true << breezeFrame << breezeFrame;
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

    // X reports places late: those KWin chose itself or was asked for before it acted on the
    // window's latest request, also after that request has been answered (Qt reads the place of
    // some reports from the server at once, others from the event). None of them is the user's
    // move; a place reported after the answer, with the frame the window was centred with, is,
    // and the window stays there. A window manager that keeps the window on a work area smaller
    // than it answers elsewhere than asked, always at the same place: that is its answer all the
    // same. Where it does, a place of its own reported between a request and the answer is
    // not told from the answer, so the rows of such places run only where it puts the window
    // where asked.
    void latePlacesAreNobodysMove_data()
    {
        const QMargins bottomBar(0, 0, 0, 37); // KWin's title bar, reported at the bottom first
        QTest::addColumn<bool>("clamps");
        QTest::addColumn<QMargins>("standIn"); // the frame of a window framed already
        QTest::addColumn<QList<Report>>("reports");
        QTest::addColumn<bool>("staysMoved");
        QTest::addColumn<QMargins>("finallyWith"); // the frame of its last request
        struct Row {
            const char *name;
            QList<Report> reports;
            bool staysMoved;
            QMargins finallyWith;
            QMargins standIn = {};
            bool alsoClamped = true;
        };
        // clang-format off
        const Row rows[] = {
        {"answered at once", {answer(breezeFrame, -1)}, false, breezeFrame},
        {"KWin's place, the title bar at the bottom, then the real frame",
         {at(bottomBar, kwinsPlace), answer(bottomBar, 0), answer(breezeFrame, 1), answer(breezeFrame, 2)}, false, breezeFrame},
        {"KWin's place reported after the request, before the answer",
         {answer(bottomBar, 0), at(bottomBar, kwinsPlace), answer(bottomBar, 1), answer(breezeFrame, 1)}, false, breezeFrame},
        {"the first request answered after the second was made",
         {answer(bottomBar, 0), answer(bottomBar, 1), answer(breezeFrame, 1)}, false, breezeFrame},
        {"an older request reported after the answer",
         {answer(bottomBar, 0), answer(bottomBar, 1), answer(bottomBar, 0), answer(breezeFrame, 0)}, false, breezeFrame},
        {"KWin's place reported again after the answer",
         {at(bottomBar, kwinsPlace), answer(bottomBar, 1), at(bottomBar, kwinsPlace), at(breezeFrame, kwinsPlace)}, false, breezeFrame},
        {"places before the frame is known",
         {at(QMargins(), QPoint(0, 0)), at(unsizedFrame, kwinsPlace), answer(breezeFrame, -1)}, false, breezeFrame},
        {"moved once the request is answered",
         {answer(bottomBar, 0), answer(bottomBar, 1), at(bottomBar, usersPlace)}, true, bottomBar},
        {"moved once the real frame is answered",
         {answer(bottomBar, 0), answer(bottomBar, 1), answer(breezeFrame, 1), answer(breezeFrame, 2), at(breezeFrame, usersPlace)},
         true, breezeFrame},
        {"moved after late reports, once answered",
         {at(bottomBar, kwinsPlace), answer(bottomBar, 0), answer(bottomBar, 1), at(bottomBar, usersPlace)}, true, bottomBar},
        {"dragged in steps once answered",
         {answer(bottomBar, 0), answer(bottomBar, 1), at(bottomBar, usersPlace), at(bottomBar, usersPlace + QPoint(5, 3)),
          at(bottomBar, usersPlace + QPoint(9, 8))},
         true, bottomBar},
        // An older request's place is not the answer to the latest: KWin's own place after it is.
        {"an older request, then KWin's place, before the answer",
         {answer(bottomBar, 0), answer(bottomBar, 0), at(bottomBar, kwinsPlace), answer(bottomBar, 1), answer(breezeFrame, 1)},
         false, breezeFrame, {}, false},
        // Centred with the frame of a window framed already, and then framed with the same one:
        // a place reported before the window is framed is no answer either.
        {"KWin's place after a place unframed, with the frame that stood in",
         {at(QMargins(), QPoint(0, 0)), at(breezeFrame, kwinsPlace), answer(breezeFrame, 0)}, false, breezeFrame, breezeFrame, false},
        {"the frame that stood in, answered", {at(QMargins(), QPoint(0, 0)), answer(breezeFrame, 0)}, false, breezeFrame, breezeFrame},
        };
        // clang-format on
        for (bool clamps : {false, true})
            for (const Row &row : rows)
                if (!clamps || row.alsoClamped)
                    QTest::addRow("%s%s", row.name, clamps ? ", kept on a small work area" : "")
                        << clamps << row.standIn << row.reports << row.staysMoved << row.finallyWith;
    }

    void latePlacesAreNobodysMove()
    {
        QFETCH(bool, clamps);
        QFETCH(QMargins, standIn);
        QFETCH(QList<Report>, reports);
        QFETCH(bool, staysMoved);
        QFETCH(QMargins, finallyWith);

        QWidget other;
        other.setGeometry(10, 10, 100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QWidget window;
        window.setFixedSize(innerSize);
        LateWindowManager *wm = nullptr;
        new FrameCentring(&window, &other, [&](const QWindow &handle) {
            return &handle == other.windowHandle() ? standIn : wm ? wm->frame : QMargins();
        });
        window.show();
        LateWindowManager manager(window, clamps);
        wm = &manager;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Kept on the small work area, the window is never where it asked to be.
        const QPoint centred = centredInnerPosition(window, finallyWith);
        QCOMPARE(manager.answerTo(centred) != centred, clamps);
        for (const Report &report : reports) {
            manager.report(report);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!manager.requests.isEmpty());
        QCOMPARE(manager.requests.last(), centred);
        if (!staysMoved) {
            // Not moved: it follows another frame, and then stays where the user puts it.
            manager.report(answer(finallyWith, -1));
            manager.report(at(otherFrame, manager.reported()));
            QCOMPARE(manager.requests.last(), centredInnerPosition(window, otherFrame));
            manager.report(answer(otherFrame, -1));
            manager.report(at(otherFrame, usersPlace));
        }
        // Moved: another frame moves it no more.
        const QList<QPoint> before = manager.requests;
        manager.report(at(lastFrame, usersPlace));
        QCOMPARE(manager.requests, before);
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

// Benchmarks of the editor's hot paths: encoding, a worst-case flood fill, a pen drag through
// the real view, painting included, and, on a real X server, how soon a fast stroke is shown.
#include "document/wbmp.h"
#include "shell/app/application.h"
#include "shell/window/main_form.h"
#include "support/x_pointer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace bitloom;

namespace {

// Adds up the area that paint events of one widget cover.
class PaintedArea : public QObject {
public:
    // Widened to long long because the sum runs over many paints; an area painted twice counts
    // twice, since this measures work done, not coverage.
    long long pixels = 0;
    int events = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // The region's rectangles do not overlap, so their areas add up; a bounding rectangle
            // would also count what lies between two distant blocks.
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += static_cast<long long>(rect.width()) * rect.height();
            ++events;
        }
        // False passes the event on, so the widget still paints and the painting stays part of the
        // measured time.
        return false;
    }
};

Document fullImage()
{
    Document document;
    document.ImageWidth = MaxImageWidth;
    document.ImageHeight = MaxImageHeight;
    // One bit a pixel, eight pixels a byte: 96 / 8 * 80 = 960, the size encodeFullImage checks
    // for.
    document.ByteCount = MaxImageWidth / 8 * MaxImageHeight;
    document.WbmpData.resize(static_cast<std::size_t>(document.ByteCount));
    document.ImageRect = Rect{0, 0, MaxImageWidth, MaxImageHeight};
    // A pixel is black where x * 7 + y * 3 divides by 5: x = 0, 5, 10 in row 0, and x = 1, 6, 11
    // in row 1. The diagonals mix both colours within the bytes.
    for (int y = 0; y < MaxImageHeight; ++y)
        for (int x = 0; x < MaxImageWidth; ++x)
            document.Boxi.setPixel(x, y, (x * 7 + y * 3) % 5 ? clWhite : clBlack);
    return document;
}

// The editor with a 96 x 80 image and the pen chosen.
void prepareFullImage(TMainForm &form)
{
    form.show();
    // The widgets are looked up by object name. A renamed one makes findChild return null and the
    // call through it crash. Both sizes have to be entered before OK is clicked.
    form.findChild<QLineEdit *>(QStringLiteral("Leveys"))->setText(QStringLiteral("96"));
    form.findChild<QLineEdit *>(QStringLiteral("Korkeus"))->setText(QStringLiteral("80"));
    form.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    form.findChild<QToolButton *>(QStringLiteral("Pen"))->click();
}

double milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Sorts its own copy, so the caller's order stays. The list must not be empty; an even count gives
// the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

class BenchEditor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the benchmarks, so the windows they create get the program's
    // settings.
    void initTestCase() { configureApplication(*qApp); }

    void encodeFullImage()
    {
        Document document = fullImage();
        QBENCHMARK { EncodeWbmpData(document); }
        QCOMPARE(document.WbmpData.size(), std::size_t(960));
    }

    void floodFillWholeImage()
    {
        Surface surface;
        Colour over = clWhite;
        // The brush is the opposite of over, and over flips after each fill: black with over
        // white, then white with over black. Without the flip, later passes would ask for a colour
        // that is already there.
        QBENCHMARK
        {
            surface.setBrushColour(over == clWhite ? clBlack : clWhite);
            surface.floodFill(48, 40, over, Surface::Bounds);
            over = over == clWhite ? clBlack : clWhite;
        }
        QCOMPARE(surface.takeChangedRect().isEmpty(), false);
    }

    void penDragThroughTheView()
    {
        TMainForm form;
        prepareFullImage(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *view = form.findChild<QWidget *>(QStringLiteral("Boxi"));
        // Mouse events are sent to the top-level window, so view positions need this offset.
        const QPoint origin = view->mapTo(&form, QPoint(0, 0));
        // Gets pending first paints done before the filter is installed, so that they are not
        // counted.
        QCoreApplication::processEvents();

        PaintedArea painted;
        view->installEventFilter(&painted);
        constexpr int Moves = 1000;
        QWindow *window = form.windowHandle();
        // Counts the passes of the benchmark body, whose number Qt Test chooses; the averages
        // below divide by it.
        int round = 0;
        QBENCHMARK
        {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, origin + QPoint(3, 3 + 6 * (round % 80)));
            for (int move = 1; move <= Moves; ++move) {
                // A zig-zag over the whole view, one pixel further on each move.
                const int x = move % 192 < 96 ? move % 96 : 95 - move % 96;
                // At a turn x stays and the row advances: move 95 is at (95, 0), move 96 at (95,
                // 1), move 191 at (0, 1) in round 0. Move 1,000 is in row 10, and each round
                // starts one row lower.
                const int y = (move / 96 + round) % 80;
                // Blocks are 6 pixels wide and 3 is the middle: column 95 gives 573, still inside
                // the 576 of the view.
                QTest::mouseMove(window, origin + QPoint(x * 6 + 3, y * 6 + 3));
                QCoreApplication::processEvents(); // paint as the user would see it
            }
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, origin + QPoint(3, 3));
            ++round;
        }
        const double wholeView = 576.0 * 480.0;
        // For scale, repainting a single 6 x 6 block is 36 pixels, or 0.013% of the view's
        // 276,480.
        qInfo("per move: %.1f view pixels repainted on average (%.3f%% of the view), %d paint events in %d rounds of "
              "%d moves",
              double(painted.pixels) / (double(round) * Moves),
              100.0 * double(painted.pixels) / (double(round) * Moves) / wholeView, painted.events, round, Moves);
    }

    // A stroke of 1,000 moves over the whole 96 x 80 image sent by xdotool as fast as it goes,
    // twice over: while the window's thread is busy (all moves queue up, and the time is what
    // handling them all costs), and while it runs as usual (the time is how long after the
    // burst the last pixel is on the screen). "On the screen" is read back from the X server.
    void burstThroughTheXServer_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::newRow("queued behind a busy window") << true;
        QTest::newRow("while the window runs") << false;
    }

    void burstThroughTheXServer()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server: tests/support/with_x_server.sh env QT_QPA_PLATFORM=xcb ...");
        QFETCH(bool, queued);
        TMainForm form;
        prepareFullImage(form);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget *view = form.findChild<QWidget *>(QStringLiteral("Boxi"));
        constexpr int Moves = 1000;
        const std::vector<QPoint> path = test::zigzagOverTheImage(Moves);
        std::vector<QPoint> screenPath;
        for (const QPoint &pixel : path)
            screenPath.push_back(view->mapToGlobal(QPoint(pixel.x() * 6 + 3, pixel.y() * 6 + 3)));
        // The first point is left out because warpPointer puts the pointer there before the clock
        // starts.
        const QStringList stroke = test::leftStrokeArguments({screenPath.begin() + 1, screenPath.end()});
        // In the form's coordinates, unlike screenPath, because the pixel is grabbed relative to
        // the form's window.
        const QPoint last = view->mapTo(&form, QPoint(path.back().x() * 6 + 3, path.back().y() * 6 + 3));

        std::vector<double> times;
        std::vector<double> sending; // how long xdotool ran, start-up included
        int incomplete = 0;
        for (int round = 0; round < 15; ++round) {
            // Each round paints over the last one in the other colour, so every pixel changes.
            const Colour colour = round % 2 ? clWhite : clBlack;
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              form.findChild<QWidget *>(colour == clWhite ? "PiirtoWhite" : "PiirtoBlack")
                                  ->mapTo(&form, QPoint(10, 8)));
            test::MouseWatch watch(form.windowHandle());
            QCOMPARE(test::warpPointer(screenPath.front(), watch), QString());
            QCoreApplication::processEvents();

            // The sender thread writes start, failure and sending; this thread reads them only
            // after the join, so they need no lock.
            std::chrono::steady_clock::time_point start;
            std::atomic<bool> sent{false};
            QString failure;
            std::thread sender;
            if (queued) {
                // Runs on the window's own thread, so no event is handled meanwhile. The pause
                // gives the last moves time to arrive and is not timed.
                failure = test::runXdotool(stroke);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                start = std::chrono::steady_clock::now();
            } else {
                sender = std::thread([&] {
                    const auto launched = std::chrono::steady_clock::now();
                    failure = test::runXdotool(stroke);
                    start = std::chrono::steady_clock::now();
                    sending.push_back(milliseconds(start - launched));
                    sent = true;
                });
            }
            bool timedOut = false;
            // WaitForMoreEvents can block for good if nothing arrives. The timer both wakes it and
            // sets the flag that ends the loop.
            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, &form, [&] { timedOut = true; });
            guard.start(10000);
            const QRgb wanted = colour == clWhite ? 0xFFFFFF : 0;
            std::chrono::steady_clock::time_point shown;
            for (;;) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (timedOut)
                    break;
                // The cheap look at the document comes first; the screen is read back only once
                // the last pixel is set there.
                if (form.document().Boxi.pixel(path.back().x(), path.back().y()) != colour)
                    continue;
                QCoreApplication::processEvents(); // the paint it asked for
                // The mask drops the alpha byte, which wanted does not have.
                if ((form.screen()->grabWindow(form.winId(), last.x(), last.y(), 1, 1).toImage().pixel(0, 0) &
                     0xFFFFFF) == wanted) {
                    // Taken after the readback, so the grab's own time is included.
                    shown = std::chrono::steady_clock::now();
                    break;
                }
            }
            // Must come before the checks: a failing one returns from the function, and destroying
            // a thread that is still joinable ends the process.
            if (sender.joinable())
                sender.join();
            QVERIFY2(!timedOut, "the last pixel never came");
            QCOMPARE(failure, QString());
            QVERIFY(sent || queued);
            // The last pixel can be on the screen before the release is handled, so this keeps
            // events running until it is, and the next round starts with the button up.
            QTRY_COMPARE(watch.releases, 1);
            // The last pixel alone does not show that the moves before it arrived. The break makes
            // this count rounds, not pixels.
            for (const QPoint &pixel : path)
                if (form.document().Boxi.pixel(pixel.x(), pixel.y()) != colour) {
                    ++incomplete;
                    break;
                }
            // With the window running, the last pixel may be shown before xdotool has exited; that
            // negative time counts as 0.
            times.push_back(std::max(0.0, milliseconds(shown - start)));
        }
        QCOMPARE(incomplete, 0);
        QString result = QStringLiteral("%1 ms from %2 until the last pixel was on the screen (median of %3, worst "
                                        "%4 ms)")
                             .arg(median(times), 0, 'f', 1)
                             .arg(queued ? QStringLiteral("the window's first look") : QStringLiteral("xdotool's exit"))
                             .arg(times.size())
                             .arg(*std::max_element(times.begin(), times.end()), 0, 'f', 1);
        // Only the queued time covers handling the whole stroke, so only it is divided by the
        // moves: 50 ms would be 0.0500 ms a move.
        if (queued)
            result += QStringLiteral(": %1 ms a move").arg(median(times) / Moves, 0, 'f', 4);
        else
            result +=
                QStringLiteral("; xdotool ran %1 ms to send the %2 moves").arg(median(sending), 0, 'f', 1).arg(Moves);
        qInfo("%s", qPrintable(result));
    }
};

QTEST_MAIN(BenchEditor)
#include "bench_editor.moc"

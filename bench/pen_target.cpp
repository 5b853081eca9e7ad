#include "pen_target.h"

#include "stroke_path.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace bench {

namespace {

QPoint blockCentre(QWidget &area, int zoom, int move)
{
    const Block block = strokeBlock(move);
    return area.mapTo(area.window(), QPoint(block.x * zoom + zoom / 2, block.y * zoom + zoom / 2));
}

} // namespace

// Callgrind counts only inside this function (--toggle-collect). Each move is delivered as Qt
// delivers the window system's, and followed by two turns of the event loop: the paint the move
// asked for, and whatever that paint posts in turn.
__attribute__((noinline)) void scriptedStroke(QWidget &area, int zoom, int moves)
{
    QWindow *window = area.window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, blockCentre(area, zoom, 0));
    QCoreApplication::processEvents();
    for (int move = 1; move <= moves; ++move) {
        QTest::mouseMove(window, blockCentre(area, zoom, move));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, blockCentre(area, zoom, moves));
    QCoreApplication::processEvents();
}

int runPenTarget(int argc, char **argv, QWidget &window, QWidget &area, int zoom)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(100); // the first paint and whatever follows it
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--stroke") == 0) {
            scriptedStroke(area, zoom, std::atoi(argv[i + 1]));
            return 0;
        }
    const qreal scale = window.devicePixelRatioF();
    const QPoint origin = area.mapToGlobal(QPoint(0, 0)) * scale;
    std::printf("ready %d %d %d\n", origin.x(), origin.y(), qRound(zoom * scale));
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace bench

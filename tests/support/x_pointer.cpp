/*
 * Moves the real X pointer through xdotool and observes what the window receives. The two halves
 * meet in warpPointer: runXdotool blocks while the events queue up, then the event loop runs and
 * MouseWatch sees them arrive. Failures come back as text, and an empty string means success.
 */
#include "support/x_pointer.h"

#include "document/geometry.h"

#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QWindow>

namespace bitloom::test {

QString runXdotool(const QStringList &arguments)
{
    QProcess xdotool;
    // Merged so that readAll() below returns error output too, for the failure message.
    xdotool.setProcessChannelMode(QProcess::MergedChannels);
    xdotool.start(QStringLiteral(XDOTOOL), arguments);
    // Also false when xdotool could not be started; errorString() tells the cases apart.
    if (!xdotool.waitForFinished(30000))
        return QStringLiteral("xdotool did not finish: %1").arg(xdotool.errorString());
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return QStringLiteral("xdotool failed (%1): %2")
            .arg(xdotool.exitCode())
            .arg(QString::fromLocal8Bit(xdotool.readAll()));
    return {};
}

QStringList leftStrokeArguments(const std::vector<QPoint> &screenPath)
{
    QStringList arguments{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (const QPoint &point : screenPath)
        arguments << QStringLiteral("mousemove") << QString::number(point.x()) << QString::number(point.y());
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    return arguments;
}

// Gives `moves` + 1 points, as the first is where the press happens. A band covers two rows and
// the direction alternates: band 0 runs (0, 0), (1, 1), (2, 0) and so on, and band 1 comes back
// from the right edge on rows 2 and 3.
std::vector<QPoint> zigzagOverTheImage(int moves)
{
    std::vector<QPoint> path;
    for (int band = 0; int(path.size()) <= moves; ++band)
        for (int step = 0; step < MaxImageWidth && int(path.size()) <= moves; ++step) {
            const int x = band % 2 ? MaxImageWidth - 1 - step : step;
            path.push_back({x, 2 * band + (x + band) % 2});
        }
    return path;
}

MouseWatch::MouseWatch(QWindow *window) : m_window(window) { window->installEventFilter(this); }

// Uses the window, so the watch has to be destroyed before it.
MouseWatch::~MouseWatch() { m_window->removeEventFilter(this); }

bool MouseWatch::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        ++moves;
        lastMove = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        break;
    case QEvent::MouseButtonPress:
        ++presses;
        break;
    case QEvent::MouseButtonRelease:
        ++releases;
        // The time the release reached this filter, which can be later than when the X server sent
        // it.
        releasedAt = std::chrono::steady_clock::now();
        break;
    default:
        break;
    }
    // Passes the event on, so watching does not change what the window does.
    return false;
}

QString warpPointer(QPoint screenPosition, const MouseWatch &watch)
{
    // By way of a neighbour, so that there is a move even when the pointer is there already.
    const QString failed = runXdotool({QStringLiteral("mousemove"), QString::number(screenPosition.x() + 1),
                                       QString::number(screenPosition.y()), QStringLiteral("mousemove"),
                                       QString::number(screenPosition.x()), QString::number(screenPosition.y())});
    if (!failed.isEmpty())
        return failed;
    // qWaitFor handles events while it waits, which delivers the moves queued during runXdotool.
    // For a target of (100, 50) the pointer goes to (101, 50) first, and the wait ends once the
    // last move seen is the target.
    if (!QTest::qWaitFor([&] { return watch.lastMove == screenPosition; }, 10000))
        return QStringLiteral("the window never saw the pointer at (%1, %2)")
            .arg(screenPosition.x())
            .arg(screenPosition.y());
    return {};
}

} // namespace bitloom::test

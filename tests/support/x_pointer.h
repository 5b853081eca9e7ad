#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <chrono>
#include <vector>

class QWindow;

namespace bitloom::test {

// The X server's own pointer, driven by xdotool, so that mouse events come from the window
// system as a user's do: through Qt's X11 event queue, not straight into the window. Only on
// the xcb platform.

// Runs xdotool with `arguments` to the end. It blocks this thread and handles no events, so
// whatever the X server sends meanwhile queues up for the window. Returns xdotool's complaint,
// empty on success.
QString runXdotool(const QStringList &arguments);

// xdotool arguments for one left-button stroke along `screenPath` in one go: a press where the
// pointer is, a move to each point, a release at the last one.
QStringList leftStrokeArguments(const std::vector<QPoint> &screenPath);

// The pixels of a stroke of `moves` moves over an image as wide as the largest: rows across,
// each pixel one row off its neighbour, so that every move turns a corner and a lost move
// changes the image. Each move is a diagonal step, so the stroke paints exactly these pixels.
std::vector<QPoint> zigzagOverTheImage(int moves);

// The mouse events that reach one window from the window system.
class MouseWatch : public QObject {
public:
    explicit MouseWatch(QWindow *window);
    ~MouseWatch() override;

    int moves = 0;
    int presses = 0;
    int releases = 0;
    QPoint lastMove; // global, of the last move
    std::chrono::steady_clock::time_point releasedAt;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWindow *m_window;
};

// Moves the pointer to `screenPosition` and waits until the window has seen it get there.
// Returns what went wrong, empty on success.
QString warpPointer(QPoint screenPosition, const MouseWatch &watch);

} // namespace bitloom::test

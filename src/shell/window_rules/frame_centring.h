#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;
class QWindow;

namespace bitloom {

// Where a window's frame goes for the whole frame to be centred on `available`: the window's
// inner size grown by the frame the window manager draws around it. A frame larger than
// `available` keeps its top-left corner, and so its title bar, on it.
QPoint centredFramePosition(const QRect &available, QSize innerSize, const QMargins &frame);

// Whether frame margins a window system reports are the window manager's frame. None at all
// means the window is not framed yet (or never will be); a negative side means the window
// manager has taken the window in but not yet sized the frame around it (KWin's frame is
// 1 x 1 for a moment, which X reports as margins such as (0, 0, -728, -538)).
bool isKnownFrame(const QMargins &frame);

// Keeps a top-level window centred on its screen together with its frame. A window manager
// reports the frame only after it has framed the window, and while it does so X may report
// frames that are not yet the real one (a side negative while the frame is still 1 x 1 under
// KWin, or the title bar's height at the bottom for a moment). So the window is centred when the
// program shows it, and again each time a different frame is reported, until the user moves it.
// Before its own frame is known, `frameLike`'s frame (a window the same window manager has framed
// already) stands in for it. A window that has been moved stays put, also when it comes back
// from being minimised.
//
// Which place is the user's: the window manager answers each place the window asks for by
// reporting where it put the window, after every report it made before; that need not be the
// place asked for (a window larger than the work area is kept on it). So a place reported up to
// that answer, or one the window asked for, is a late report, never the user's move; only a
// place reported after the answer, with the frame the window was centred with, is.
class FrameCentring : public QObject {
public:
    // The frame margins the window system reports for a window.
    using FrameSource = std::function<QMargins(const QWindow &)>;

    explicit FrameCentring(QWidget *window, QWidget *frameLike = nullptr, FrameSource frameSource = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins frameOf(const QWidget *window) const;
    void centre();
    // `reported`: the place X reports the window at, with a move; none with an expose or resize.
    void followFrame(const QPoint *reported);
    static void remember(QList<QPoint> &places, QPoint place);
    bool isNotTheUsers(QPoint place) const;

    QWidget *m_window;
    QPointer<QWidget> m_frameLike;
    FrameSource m_frameSource;
    QPointer<QWindow> m_handle;
    QMargins m_frameUsed;
    QPoint m_placedAt;
    // The last place X reported; not QWindow::position(), which Qt sets to a request at once.
    QPoint m_reportedAt;
    bool m_answered = false;
    // Since the window was shown: the places it asked for, and those reported up to an answer.
    QList<QPoint> m_askedFor;
    QList<QPoint> m_reportedLate;
    bool m_moved = false;
};

} // namespace bitloom

#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;
class QWindow;

namespace bitloom {

// Where a window's frame goes for the whole frame to be centred on `available`: the window's
// inner size grown by the frame the window manager draws around it.
QPoint centredFramePosition(const QRect &available, QSize innerSize, const QMargins &frame);

// Keeps a top-level window centred on its screen together with its frame. A window manager
// reports the frame only after it has framed the window, so the window is centred when the
// program shows it, and once more when its frame first becomes known, if that frame differs
// from the one it was centred with. Before its own frame is known, `frameLike`'s frame (a
// window the same window manager has framed already) stands in for it. A window the user has
// moved stays put, also when it comes back from being minimised.
class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget *window, QWidget *frameLike = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centre();
    void centreOnceFrameKnown();

    QWidget *m_window;
    QPointer<QWidget> m_frameLike;
    QPointer<QWindow> m_handle;
    QMargins m_frameUsed;
    bool m_frameKnown = false;
};

} // namespace bitloom

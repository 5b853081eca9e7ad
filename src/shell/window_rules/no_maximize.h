#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace bitloom {

// Keeps a window of a fixed size out of the maximized and full-screen states, whoever asks for
// them. A window system's own rules do not always hold: Qt draws the title bar itself on some
// Wayland desktops (GNOME), and its double click there asks the compositor to maximize the
// window without looking at the window's flags or its size limits, and the compositor grants
// it. The state is taken back as soon as the window has it (`QWindow::windowStateChanged`),
// whether the program or its title bar asked for it or the window system gave it.
class NoMaximize : public QObject {
public:
    explicit NoMaximize(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWindow *handle);
    void takeBack();

    QWidget *m_window;
    QPointer<QWindow> m_handle;
};

} // namespace bitloom

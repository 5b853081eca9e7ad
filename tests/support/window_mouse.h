#pragma once

#include "shell/window/main_form.h"
#include "support/scripted_dialogs.h"

#include <QPoint>

#include <memory>

namespace bitloom::test {

// Mouse input through the main window's platform window, so that Qt's own routing and grab
// are in the path as they are for a user. Positions are in view pixels of the editing view.
class WindowMouse {
public:
    explicit WindowMouse(TMainForm &form) : m_form(form) {}

    QPoint windowPosition(QPoint viewPosition) const;
    void press(Qt::MouseButton button, QPoint viewPosition);
    void release(Qt::MouseButton button, QPoint viewPosition);
    void move(QPoint viewPosition);
    void click(Qt::MouseButton button, QPoint viewPosition);
    void doubleClick(Qt::MouseButton button, QPoint viewPosition);
    // A double click whose second press lands a little beside the first, as a shaky hand
    // makes it: Qt still takes it for a double click.
    void doubleClickAcross(Qt::MouseButton button, QPoint first, QPoint second);
    void drag(Qt::MouseButton button, std::initializer_list<QPoint> viewPath);

    // Window positions, for presses beside the view.
    void pressWindow(Qt::MouseButton button, QPoint windowPosition);
    void releaseWindow(Qt::MouseButton button, QPoint windowPosition);
    void moveWindow(QPoint windowPosition);
    // A click on any widget of the window at its centre.
    void clickWidget(QWidget *widget, Qt::MouseButton button = Qt::LeftButton);

private:
    TMainForm &m_form;
};

// The top-left width x height pixels of a surface as rows: '#' black, '.' white.
QStringList imageRows(const Surface &surface, int width, int height);

// A shown main window with scripted dialogs.
struct Editor {
    ScriptedDialogs *dialogs;
    std::unique_ptr<TMainForm> form;
    WindowMouse mouse;

    Editor();
    // Types the size into the entries and presses OK.
    void applySize(const QString &width, const QString &height);
    // Makes the window the active one, as a user's click does; false if it did not become active.
    bool activate();
    // What a user does before drawing: the size, then a click on the pen; false if the pen is not down.
    bool startDrawing(int width, int height);
    template <typename T> T *find(const char *name) const { return form->findChild<T *>(QLatin1String(name)); }
    QString status(int panel) const;
    // What the window shows now: its backing store after pending paints, not a fresh
    // rendering, so that a region left unpainted shows up.
    QImage shownWindow() const;
    // The editing view or the preview as shown: one character a pixel, '#' black, '.' white.
    QStringList shownImage(const char *view) const;
    // Triggers a menu item by its object name.
    void trigger(const char *action);
};

} // namespace bitloom::test

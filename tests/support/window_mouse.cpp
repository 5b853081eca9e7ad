/*
 * Plays a user at the main window and reads back the result. Positions in the editing view are
 * mapped to window coordinates and sent to the form's platform window, which exists once Editor's
 * constructor has shown the form. Results come as rows of characters, either from a surface's own
 * pixels or from a grab of the window, so the two can be compared directly.
 */
#include "support/window_mouse.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace bitloom::test {

QStringList imageRows(const Surface &surface, int width, int height)
{
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row += surface.pixel(x, y) == clWhite ? QLatin1Char('.') : QLatin1Char('#');
        // Whatever is not clWhite counts as '#', even a stray colour; shownImage marks such a
        // pixel '?' instead.
        rows << row;
    }
    return rows;
}

QPoint WindowMouse::windowPosition(QPoint viewPosition) const
{
    // Mapped afresh on every call, so the result follows the view if the layout moves it.
    return m_form.findChild<QWidget *>(QStringLiteral("Boxi"))->mapTo(&m_form, QPoint(0, 0)) + viewPosition;
}

void WindowMouse::pressWindow(Qt::MouseButton button, QPoint at)
{
    QTest::mousePress(m_form.windowHandle(), button, Qt::NoModifier, at);
}

void WindowMouse::releaseWindow(Qt::MouseButton button, QPoint at)
{
    QTest::mouseRelease(m_form.windowHandle(), button, Qt::NoModifier, at);
}

void WindowMouse::moveWindow(QPoint at) { QTest::mouseMove(m_form.windowHandle(), at); }

void WindowMouse::press(Qt::MouseButton button, QPoint at) { pressWindow(button, windowPosition(at)); }
void WindowMouse::release(Qt::MouseButton button, QPoint at) { releaseWindow(button, windowPosition(at)); }
void WindowMouse::move(QPoint at) { moveWindow(windowPosition(at)); }

void WindowMouse::click(Qt::MouseButton button, QPoint at)
{
    press(button, at);
    release(button, at);
}

void WindowMouse::doubleClick(Qt::MouseButton button, QPoint at)
{
    QTest::mouseDClick(m_form.windowHandle(), button, Qt::NoModifier, windowPosition(at));
}

// QTest::mouseDClick puts both presses at one point, so the four events are sent by hand. Their
// timestamps are 1 ms apart, which leaves 2 ms between the presses, well within the double-click
// interval.
void WindowMouse::doubleClickAcross(Qt::MouseButton button, QPoint first, QPoint second)
{
    QWindow *window = m_form.windowHandle();
    auto send = [&](QPoint at, QEvent::Type type, Qt::MouseButtons held) {
        const QPoint position = windowPosition(at);
        // `held` is the set of buttons down after the event: the button itself for a press, none
        // for a release.
        qt_handleMouseEvent(window, position, window->mapToGlobal(position), held, button, type, Qt::NoModifier,
                            ++QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    };
    send(first, QEvent::MouseButtonPress, button);
    send(first, QEvent::MouseButtonRelease, Qt::NoButton);
    send(second, QEvent::MouseButtonPress, button);
    send(second, QEvent::MouseButtonRelease, Qt::NoButton);
    // Moves the test clock past the interval, so that the next press does not count as part of
    // this double click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

// Presses at the first point, moves through the rest and releases at the last. The path needs at
// least one point; with exactly one it is a click.
void WindowMouse::drag(Qt::MouseButton button, std::initializer_list<QPoint> path)
{
    auto point = path.begin();
    press(button, *point);
    for (++point; point != path.end(); ++point)
        move(*point);
    release(button, *(path.end() - 1));
}

void WindowMouse::clickWidget(QWidget *widget, Qt::MouseButton button)
{
    // The click is sent to the window at this spot, not to the widget, so another widget lying
    // over the centre would receive it.
    const QPoint at = widget->mapTo(&m_form, widget->rect().center());
    pressWindow(button, at);
    releaseWindow(button, at);
}

// The form takes ownership of the dialogs; `dialogs` is a plain pointer for scripting them and
// must not be used once the form is gone. The members are initialised in declaration order, which
// this list relies on: `form` wraps `dialogs`, and `mouse` refers to `*form`.
Editor::Editor()
    : dialogs(new ScriptedDialogs), form(std::make_unique<TMainForm>(std::unique_ptr<Dialogs>(dialogs))), mouse(*form)
{
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the main window was not exposed");
}

void Editor::applySize(const QString &width, const QString &height)
{
    find<QLineEdit>("Leveys")->setText(width);
    find<QLineEdit>("Korkeus")->setText(height);
    find<QPushButton>("OKButton")->click();
}

bool Editor::activate()
{
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}

bool Editor::startDrawing(int width, int height)
{
    applySize(QString::number(width), QString::number(height));
    auto *pen = find<QToolButton>("Pen");
    mouse.clickWidget(pen);
    // The button's state after the click, so a click that switches the pen off gives false.
    return pen->isChecked();
}

QString Editor::status(int panel) const
{
    return form->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(panel))->text();
}

QImage Editor::shownWindow() const
{
    QCoreApplication::processEvents();
    return form->screen()->grabWindow(form->winId()).toImage();
}

QStringList Editor::shownImage(const char *viewName) const
{
    const QImage shown = shownWindow();
    QWidget *view = find<QWidget>(viewName);
    // Returned as a row, so that a comparison with the expected image fails and prints the reason.
    if (!view)
        return {QStringLiteral("no view named %1").arg(QLatin1String(viewName))};
    // The view is taken to be the largest image wide at a whole zoom: 4 * MaxImageWidth window
    // pixels give a zoom of 4.
    const int zoom = view->width() / MaxImageWidth;
    const QPoint origin = view->mapTo(form.get(), QPoint(0, 0));
    QStringList rows;
    for (int y = 0; y < form->document().ImageHeight; ++y) {
        QString row;
        for (int x = 0; x < form->document().ImageWidth; ++x) {
            // Samples the middle of each enlarged pixel, away from its edges: at zoom 4, x = 3 is
            // read 3 * 4 + 2 = 14 pixels into the view. The mask drops alpha before the colours
            // are compared.
            const QRgb rgb = shown.pixel(origin + QPoint(x * zoom + zoom / 2, y * zoom + zoom / 2)) & 0xFFFFFF;
            row += rgb == 0xFFFFFF ? QLatin1Char('.') : rgb == 0 ? QLatin1Char('#') : QLatin1Char('?');
        }
        rows << row;
    }
    return rows;
}

void Editor::trigger(const char *action) { find<QAction>(action)->trigger(); }

} // namespace bitloom::test

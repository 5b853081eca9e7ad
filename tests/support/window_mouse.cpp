#include "support/window_mouse.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace bitloom::test {

QPoint WindowMouse::windowPosition(QPoint viewPosition) const
{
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
    const QPoint at = widget->mapTo(&m_form, widget->rect().center());
    pressWindow(button, at);
    releaseWindow(button, at);
}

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

QString Editor::status(int panel) const
{
    return form->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(panel))->text();
}

void Editor::trigger(const char *action) { find<QAction>(action)->trigger(); }

} // namespace bitloom::test

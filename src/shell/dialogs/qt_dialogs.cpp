#include "shell/dialogs/dialogs.h"

#include "shell/dialogs/file_kind_icon_provider.h"
#include "shell/dialogs/save_file_dialog.h"
#include "shell/window_rules/no_maximize.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace bitloom {

namespace {

QScreen *screenOf(QWidget *parent)
{
    QScreen *screen = parent ? parent->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// A message box that keeps the keyboard on its button through a style change: its button box
// lays the buttons out again for the new style, hiding each a moment, and the keyboard went on
// to another button, which then showed as the default (the replace question's "Yes" instead of
// its "No", so that Enter would replace the file). The button that had the keyboard takes it
// back as it is shown again. And like every window here it keeps its size (`NoMaximize`).
class KeptMessageBox : public QMessageBox {
public:
    KeptMessageBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent)
        : QMessageBox(icon, title, text, buttons, parent)
    {
        new NoMaximize(this);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        for (QAbstractButton *button : buttons())
            button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (button && isVisible()) {
            if (event->type() == QEvent::Hide && button->hasFocus() && !m_keyboard) {
                m_keyboard = button;
            } else if (event->type() == QEvent::Show && button == m_keyboard) {
                m_keyboard = nullptr;
                button->setFocus(Qt::OtherFocusReason);
            }
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    QPointer<QAbstractButton> m_keyboard;
};

// A message box whose frame's top-left is given, and which is centred on the screen along an
// axis whose coordinate is negative. It is placed before it is shown, when the position given is
// the frame's and the window manager keeps it, though the frame is not known yet on X11. Where
// the window system knows the frame by the time the box is shown (Qt 6.8's offscreen platform
// draws one), the box is placed again with it, so that its frame is what is centred.
class PlacedMessageBox : public KeptMessageBox {
public:
    PlacedMessageBox(Icon icon, const QString &title, const QString &text, QWidget *parent, QPoint topLeft)
        : KeptMessageBox(icon, title, text, NoButton, parent), m_topLeft(topLeft)
    {}

    void placeBeforeShowing()
    {
        adjustSize();
        placeFor(size());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        KeptMessageBox::showEvent(event);
        const QSize framed = frameGeometry().size();
        if (framed != size())
            placeFor(framed);
    }

private:
    void placeFor(QSize outer)
    {
        const QRect available = screenOf(parentWidget())->availableGeometry();
        const int x = m_topLeft.x() >= 0 ? m_topLeft.x() : available.center().x() - outer.width() / 2;
        const int y = m_topLeft.y() >= 0 ? m_topLeft.y() : available.center().y() - outer.height() / 2;
        move(x, y);
    }

    QPoint m_topLeft;
};

// Message boxes here show their buttons as words alone, the same in every box: some desktops'
// styles give Qt's standard buttons icons, which the prompt's own buttons would lack. And they
// are Qt's own boxes: from Qt 6.6 on, a platform theme may show a message box of its own instead
// (KDE Plasma's does), which is neither placed nor drawn as designed.
void asDesigned(QMessageBox &box)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    box.setOption(QMessageBox::Option::DontUseNativeDialog);
#endif
    for (QAbstractButton *button : box.buttons())
        button->setIcon(QIcon());
}

} // namespace

SaveChangesAnswer QtDialogs::askSaveChanges(QWidget *parent, QPoint topLeft)
{
    PlacedMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QStringLiteral("Save changes?"),
                         parent, topLeft);
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    asDesigned(box);
    box.placeBeforeShowing();
    box.exec();
    if (box.clickedButton() == yes)
        return SaveChangesAnswer::Yes;
    if (box.clickedButton() == no)
        return SaveChangesAnswer::No;
    return SaveChangesAnswer::Cancel;
}

std::optional<QString> QtDialogs::askSaveFileName(QWidget *parent, const QString &current)
{
    FileKindIconProvider icons; // the dialog's file model uses it until the very end
    SaveFileDialog dialog(parent, current, icons);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenName().isEmpty())
        return std::nullopt;
    return dialog.chosenName();
}

bool QtDialogs::askReplace(QWidget *parent, const QString &path)
{
    KeptMessageBox box(QMessageBox::Warning, QStringLiteral("Bitloom"),
                    path + QStringLiteral(" already exists.\nDo you want to replace it?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    asDesigned(box);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::showError(QWidget *parent, const QString &text)
{
    KeptMessageBox box(QMessageBox::Critical, QStringLiteral("Bitloom"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    asDesigned(box);
    box.exec();
}

} // namespace bitloom

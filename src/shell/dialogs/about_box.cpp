#include "shell/dialogs/about_box.h"

#include "shell/controls/fonts.h"
#include "shell/controls/glyphs.h"
#include "shell/window_rules/frame_centring.h"
#include "shell/window_rules/no_maximize.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace bitloom {

namespace {

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Bitloom"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(SansFont(11));
    setFixedSize(217, 186);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setGeometry(8, 8, 201, 137);

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QPixmap::fromImage(ProgramIcon()));
    icon->setScaledContents(true);
    icon->setGeometry(152, 16, 33, 33);
    icon->setAccessibleName(QStringLiteral("Bitloom icon"));

    addLabel(panel, "ProductName", QStringLiteral("Bitloom"), {8, 12})->setFont(SansFont(16, true));
    addLabel(panel, "Version", QStringLiteral("Version 1.01"), {8, 38});
    addLabel(panel, "Copyright", QStringLiteral("\u00a9 2026 Bitloom developers"), {8, 72});
    addLabel(panel, "www", QStringLiteral("Free software, MIT License"), {8, 96})->setWordWrap(true);
    addLabel(panel, "email", QString(), {8, 110});

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setGeometry(73, 156, 75, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    // Until the box has been framed once, the main window's frame tells how large its own is.
    new FrameCentring(this, parent ? parent->window() : nullptr);
    new NoMaximize(this);
}

void TAboutBox::showModal() { exec(); }

void TAboutBox::OKButtonClick() { accept(); }

void TAboutBox::showEvent(QShowEvent *event)
{
    // The labels are measured when the box is first shown (before it reaches the screen), not
    // when it is polished: the main window polishes the box with itself at start, and measuring
    // there would load the box's fonts before the window is up.
    if (!m_measured) {
        m_measured = true;
        for (QLabel *label : findChildren<QLabel *>()) {
            if (label->objectName() == QLatin1String("ProgramIcon"))
                continue;
            if (label->wordWrap()) // keeps its width and grows downwards
                label->resize(155, label->heightForWidth(155));
            else
                label->adjustSize();
        }
    }
    QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves the box open; only OK, Enter and the close button end it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace bitloom

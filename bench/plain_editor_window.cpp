/*
 * Builds a fixed-size window out of stock Qt widgets, laid out by hand in pixels like the
 * editor's, with no signal connected to any action. The helpers each make one piece and hand it to
 * the parent they are given, which then owns it; the constructor calls them in turn for the field,
 * the tools, the colour and size boxes, the menus, the status bar and a hidden about box. It fixes
 * the window's size last, because that depends on the menu bar and status bar already being there.
 */
#include "plain_editor_window.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

namespace {

// The font the editor's window shows where Arial is missing, as on the machine of the figures
// in README.md.
QFont pixelFont(int pixelSize, bool bold = false)
{
    QFont result(QStringLiteral("Liberation Sans"));
    // Pixels rather than points, so that text keeps its size against the fixed coordinates
    // whatever the screen's DPI.
    result.setPixelSize(pixelSize);
    result.setBold(bold);
    return result;
}

// Changes a copy, so the widget's other colours stay as they were. The colour holds for disabled
// widgets too, which the colour patches are.
QPalette withWindowColour(QPalette palette, const QColor &colour)
{
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Disabled, QPalette::Window, colour);
    return palette;
}

// An icon of the given size, to stand for a glyph the editor draws.
QIcon someIcon(int width, int height, const QColor &background)
{
    // The format has an alpha channel, so a transparent background stays transparent.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(background);
    // The shorter side bounds the diagonal, so setPixel stays inside an image that is not square.
    for (int i = 0; i < std::min(width, height); ++i)
        image.setPixel(i, i, qRgb(0, 0, 0));
    return QIcon(QPixmap::fromImage(image));
}

// The grey field of the window, painted.
class Field : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // 96 x 80 blocks of 6 pixels make 576 x 480. The margin around it comes from the automatic
    // background fill, which happens before this runs.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(10, 15, 576, 480), QColor(0x808080)); }
};

// The editor's group boxes draw their etched frame through the middle of the title; drawn here
// the same way, so that the yardstick's boxes show the same pixels and load the same fonts.
class EtchedGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The top edge moves down by half the text height, 7 pixels for a height of 14, so the
        // line meets the title's middle. The fill below then cuts the line and the text goes on
        // top; another order would strike the title through or erase it.
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1);
        // The spaces in a title such as " Color " count in its width and make the gap between line
        // and letters.
        const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
        painter.fillRect(caption, palette().window());
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, title());
    }
};

QLabel *label(QWidget *parent, const QString &text, QPoint at, const QFont &labelFont)
{
    auto *result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    result->setFont(labelFont);
    result->move(at);
    // No layout sizes these labels, so this has to follow the text and font that it measures.
    result->adjustSize();
    return result;
}

QFrame *panel(QWidget *parent, QRect geometry, QFrame::Shape shape, const QColor &colour = QColor())
{
    auto *frame = new QFrame(parent);
    // The shape picks one of two uses: NoFrame gives a filled area in the given colour, while
    // other shapes give a sunken frame and ignore the colour.
    if (shape == QFrame::NoFrame) {
        frame->setAutoFillBackground(true);
        frame->setPalette(withWindowColour(frame->palette(), colour));
    } else {
        frame->setFrameStyle(shape | QFrame::Sunken);
    }
    frame->setGeometry(geometry);
    return frame;
}

QToolButton *toolButton(QWidget *parent, const QString &tip, QSize iconSize, QPoint at)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setAutoRaise(true);
    // A click on a tool leaves the keyboard focus where it was, for instance in the size fields.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(someIcon(iconSize.width(), iconSize.height(), Qt::transparent));
    button->setIconSize(iconSize);
    button->setGeometry(QRect(at, QSize(25, 25)));
    return button;
}

QLineEdit *entry(QWidget *parent, QPoint at)
{
    auto *result = new QLineEdit(parent);
    result->setText(QStringLiteral("1"));
    // Two digits are enough for the limits of 96 and 80.
    result->setMaxLength(2);
    result->setGeometry(QRect(at, QSize(33, 23)));
    return result;
}

// The bar owns the menus and the menus own their actions, so no pointer needs keeping.
void buildMenu(QMenuBar *bar)
{
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"));
    file->addAction(QStringLiteral("&Save"))->setEnabled(false);
    file->addAction(QStringLiteral("Save &As"))->setEnabled(false);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    QAction *undo = bar->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Undo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setEnabled(false);
    bar->addMenu(QStringLiteral("&Info"))->addAction(QStringLiteral("About Bitloom"));
}

void buildStatusBar(QStatusBar *status)
{
    status->setSizeGripEnabled(false);
    status->setFixedHeight(21);
    // The labels are placed by hand, not by the bar's layout. Each starts where the one before
    // ends: 0 + 70 = 70, 70 + 60 = 130.
    const int lefts[] = {0, 70, 130};
    const int widths[] = {70, 60, 50};
    for (int i = 0; i < 3; ++i) {
        auto *text = new QLabel(status);
        text->setTextFormat(Qt::PlainText);
        text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        text->setIndent(2);
        text->setGeometry(lefts[i], 1, widths[i], 19);
        if (i == 0)
            text->setText(QStringLiteral("X:      Y:"));
    }
}

// Made at start and never shown, so its labels are never measured (the editor measures them when
// the box is first shown).
QDialog *aboutBox(QWidget *parent, const QIcon &icon)
{
    auto *box = new QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint);
    box->setWindowTitle(QStringLiteral("About Bitloom"));
    box->setModal(true);
    box->setFont(pixelFont(11));
    box->setFixedSize(217, 186);
    QFrame *frame = panel(box, {8, 8, 201, 137}, QFrame::Box);
    auto *picture = new QLabel(frame);
    picture->setPixmap(icon.pixmap(32, 32));
    // Stretches the 32-pixel picture to the label's 33 x 33.
    picture->setScaledContents(true);
    picture->setGeometry(152, 16, 33, 33);
    const struct {
        const char *text;
        QPoint at;
        bool title;
        bool wraps;
    } texts[] = {{"Bitloom", {8, 12}, true, false},
                 {"Version 1.01", {8, 38}, false, false},
                 {"\u00a9 2026 Bitloom developers", {8, 72}, false, false},
                 {"Free software, MIT License", {8, 96}, false, true},
                 {"", {8, 110}, false, false}};
    for (const auto &text : texts) {
        // An empty text still makes a label, so the box has five. Those that are not the title
        // inherit the box's 11-pixel font.
        auto *line = new QLabel(QString::fromUtf8(text.text), frame);
        line->setTextFormat(Qt::PlainText);
        line->move(text.at);
        if (text.title)
            line->setFont(pixelFont(16, true));
        line->setWordWrap(text.wraps);
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), box);
    ok->setGeometry(73, 156, 75, 25);
    ok->setDefault(true);
    return box;
}

} // namespace

PlainEditorWindow::PlainEditorWindow()
{
    // CustomizeWindowHint drops the default decorations, leaving just those listed. There is no
    // maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const QIcon icon = someIcon(32, 32, Qt::white);
    setWindowIcon(icon);
    // Children inherit this font and the grey palette unless they are given their own.
    setFont(pixelFont(13));
    setPalette(withWindowColour(palette(), QColor(0xC0C0C0)));
    setWindowTitle(QStringLiteral(" Bitloom"));

    // Made without a parent; setCentralWidget takes ownership of it.
    auto *client = new Field;
    client->setAutoFillBackground(true);
    client->setFixedSize(729, 498);
    setCentralWidget(client);

    label(client, QStringLiteral("1 x 1"), {624, 0}, pixelFont(11));
    label(client, QStringLiteral("Zoom: 600%"), {522, 0}, pixelFont(11));
    toolButton(client, QStringLiteral("Fill"), {20, 20}, {664, 200});
    toolButton(client, QStringLiteral("Pen"), {17, 17}, {624, 200});
    // Zero width and height: the widget exists but covers nothing. The one at (624, 15) is the
    // same.
    panel(client, {10, 15, 0, 0}, QFrame::NoFrame, Qt::white);

    auto *colours = new EtchedGroupBox(QStringLiteral(" Color "), client);
    colours->setFont(pixelFont(12));
    colours->setGeometry(624, 251, 96, 70);
    // White above black. The lower patch ends at 44 + 16 = 60, level with the panel beside them at
    // 21 + 39.
    for (const auto &[colour, geometry] :
         {std::pair{QColor(Qt::white), QRect(16, 21, 20, 16)}, std::pair{QColor(Qt::black), QRect(16, 44, 20, 16)}}) {
        auto *patch = new QLabel(colours);
        patch->setAutoFillBackground(true);
        patch->setPalette(withWindowColour(patch->palette(), colour));
        patch->setGeometry(geometry);
        // Disabled, so it takes no clicks.
        patch->setEnabled(false);
    }
    panel(colours, {51, 21, 31, 39}, QFrame::NoFrame, Qt::black)->setEnabled(false);

    panel(client, {624, 15, 0, 0}, QFrame::NoFrame, Qt::white);

    auto *sizes = new EtchedGroupBox(QStringLiteral(" Size "), client);
    sizes->setFont(pixelFont(12));
    sizes->setGeometry(624, 339, 96, 138);
    label(sizes, QStringLiteral(" Width:"), {6, 29}, pixelFont(11, true));
    label(sizes, QStringLiteral(" Height:"), {6, 69}, pixelFont(11, true));
    label(sizes, QStringLiteral("max. 96"), {55, 12}, pixelFont(9));
    label(sizes, QStringLiteral("max. 80"), {55, 52}, pixelFont(9));
    QLineEdit *width = entry(sizes, {55, 24});
    QLineEdit *height = entry(sizes, {55, 64});
    QIcon okIcon;
    // With both sizes in the icon Qt can choose the one that suits the screen's scale.
    for (int pixels : {16, 32})
        okIcon.addFile(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-apply-%1.png").arg(pixels));
    auto *ok = new QPushButton(okIcon, QStringLiteral("OK"), sizes);
    ok->setGeometry(20, 102, 57, 25);
    ok->setDefault(true);
    // Each call links one pair, so the second has to start from the field where the first ended:
    // width, height, OK.
    setTabOrder(width, height);
    setTabOrder(height, ok);

    // Two-pixel lines along the field's edges: the bottom one at 15 + 480 = 495, the right one at
    // 10 + 576 = 586.
    panel(client, {10, 495, 577, 2}, QFrame::Panel);
    panel(client, {586, 15, 2, 482}, QFrame::Panel);

    buildMenu(menuBar());
    buildStatusBar(statusBar());
    width->setFocus();
    // With the "1" selected, typing replaces it.
    width->selectAll();
    // The result can be dropped because the window, as parent, deletes the box.
    aboutBox(this, icon);

    adjustSize();
    // Freezes the size just computed; done earlier, it would leave out the bars.
    setFixedSize(size());
    // The screen can be null, and then the window stays where the system puts it. The available
    // area leaves out space reserved for desktop panels.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

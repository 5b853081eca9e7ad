/*
 * Builds the main window at fixed pixel positions and ties it to the editing functions. Clicks and
 * menu items run through guarded into small methods, which hand the document and the form on to
 * free functions of the same names; the getters and setters further down read and change the
 * widgets. The views show surfaces that live in m_document, and guarded has them repaint after a
 * handler. Mouse events are taken from the platform window by an event filter, which showEvent
 * installs.
 */
#include "shell/main_form.h"

#include "document/abort.h"
#include "document/image_size.h"
#include "document/io_error.h"
#include "editing/undo.h"
#include "shell/about_box.h"
#include "shell/colour_patch.h"
#include "shell/fonts.h"
#include "shell/glyphs.h"
#include "shell/group_box.h"
#include "shell/surface_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace bitloom {

namespace {

// These have no opacity byte. QColor made from a QRgb ignores that byte, so both are opaque.
constexpr QRgb Silver = 0xC0C0C0;
constexpr QRgb Gray = 0x808080;
constexpr int ClientWidth = 729;
// Includes the status bar but not the menu bar: the client area gets 519 - 21 = 498 pixels.
constexpr int ClientHeight = 519;
constexpr int StatusBarHeight = 21;

// The area below the menu bar, down to the status bar; paints the window's background.
class ClientArea : public QWidget {
public:
    ClientArea(std::function<void(QPainter &)> paint, QWidget *parent) : QWidget(parent), m_paint(std::move(paint))
    {
        // Qt fills the area with the palette's Window colour before paintEvent, so the callback
        // draws only what differs from it.
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};

// Tool tips of the tool buttons wake up after 200 ms instead of Qt's 700.
class QuickToolTipStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 200;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Gives the widget back with its own type, so that it can be made, named and assigned in one
// expression.
template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QFrame *plainPanel(QWidget *parent, const char *name, QRect geometry, QColor colour)
{
    auto *panel = named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    // Without a colour group, setColor sets the role for all groups, so the panel looks the same
    // when it is disabled.
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    panel->setGeometry(geometry);
    return panel;
}

QFrame *loweredRule(QWidget *parent, const char *name, QRect geometry)
{
    auto *rule = named(new QFrame(parent), name);
    // With a line width of 1, a rule two pixels thick is just the dark line and the light line
    // side by side, with nothing between them.
    rule->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rule->setLineWidth(1);
    rule->setGeometry(geometry);
    return rule;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, QPoint at, const QFont &font)
{
    auto *result = named(new QLabel(caption, parent), name);
    result->setTextFormat(Qt::PlainText);
    // The font comes before adjustSize, which measures the caption in it.
    result->setFont(font);
    result->move(at);
    result->adjustSize();
    return result;
}

QGroupBox *groupBox(QWidget *parent, const char *name, const QString &title, QRect geometry)
{
    auto *box = named(new GroupBox(title, parent), name);
    box->setFont(ArialFont(12));
    box->setGeometry(geometry);
    return box;
}

QLineEdit *sizeEntry(QWidget *parent, const char *name, QPoint at)
{
    auto *entry = named(new QLineEdit(QStringLiteral("1"), parent), name);
    // At most two characters fit, so no number above 99 can be typed. There is no validator:
    // letters or an empty entry are possible.
    entry->setMaxLength(2);
    entry->setGeometry(at.x(), at.y(), 33, 23);
    return entry;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &hint, const QImage &glyph, QPoint at,
                        QStyle *style)
{
    auto *button = named(new QToolButton(parent), name);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    // A click on the tool leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    button->setIconSize(glyph.size());
    // A widget does not take ownership of its style, so the caller must keep the style alive as
    // long as the button.
    button->setStyle(style);
    button->setGeometry(at.x(), at.y(), 25, 25);
    return button;
}

} // namespace

// A caller can hand in its own dialogs; with a null pointer the form makes the Qt ones.
TMainForm::TMainForm(std::unique_ptr<Dialogs> dialogs)
    : m_dialogs(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
    setFont(SansFont(13));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Silver));
    setPalette(palette);
    setTitle(QStringLiteral(" Bitloom"));

    // The order matters: FormCreate resizes panels and disables widgets that buildLayout makes,
    // and disables actions that buildMenu makes.
    buildLayout();
    buildMenu();
    FormCreate();
    m_aboutBox = new TAboutBox(this);

    // The client area has a fixed size, so this finds the size that holds it with the menu bar and
    // the status bar, and the next line freezes that size.
    adjustSize();
    setFixedSize(size());
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm()
{
    // The views paint surfaces of m_document; they go first.
    delete takeCentralWidget();
}

void TMainForm::buildLayout()
{
    // The callback holds a bare pointer to the form. That works because the client area is deleted
    // in the form's destructor at the latest.
    m_client = new ClientArea([this](QPainter &painter) { FormPaint(painter); }, this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    setCentralWidget(m_client);
    QWidget *client = m_client;

    m_sizeLabel = label(client, "SizeLabel", QStringLiteral("80 x 80"), {624, 0}, ArialFont(11));
    label(client, "ZoomLabel", QStringLiteral("Zoom: 600%"), {522, 0}, ArialFont(11));

    // Made from the style's name, the proxy gets a base style of its own. Given the application's
    // style object, it would take ownership of that. The form as parent deletes the proxy, after
    // the destructor has deleted the buttons that use it.
    auto *quickTips = new QuickToolTipStyle(QApplication::style()->name());
    quickTips->setParent(this);
    m_fill = toolButton(client, "Fill", QStringLiteral("Fill"), BucketGlyph(), {664, 200}, quickTips);
    m_pen = toolButton(client, "Pen", QStringLiteral("Pen"), PencilGlyph(), {624, 200}, quickTips);
    connect(m_pen, &QToolButton::clicked, this, [this] { guarded([this] { PenClick(); }); });
    connect(m_fill, &QToolButton::clicked, this, [this] { guarded([this] { FillClick(); }); });

    // The panel has room for the largest image, 96 by 80, at six times its size: 96 x 6 = 576 and
    // 80 x 6 = 480.
    m_paneeli = plainPanel(client, "Paneeli", {10, 15, 576, 480}, Qt::white);
    m_boxi = named(new SurfaceView(m_document.Boxi, ZoomFactor, m_paneeli), "Boxi");

    QGroupBox *colours = groupBox(client, "PiirtoColor", QStringLiteral(" Color "), {624, 251, 96, 70});
    m_piirtoWhite = named(new ColourPatch(Qt::white, colours), "PiirtoWhite");
    m_piirtoWhite->setGeometry(16, 21, 20, 16);
    m_piirtoWhite->setOnClick([this] { guarded([this] { PiirtoWhiteClick(); }); });
    m_piirtoBlack = named(new ColourPatch(Qt::black, colours), "PiirtoBlack");
    m_piirtoBlack->setGeometry(16, 44, 20, 16);
    m_piirtoBlack->setOnClick([this] { guarded([this] { PiirtoBlackClick(); }); });
    m_colorPaneeli = plainPanel(colours, "ColorPaneeli", {51, 21, 31, 39}, Qt::black);

    m_pikkuPaneeli = plainPanel(client, "PikkuPaneeli", {624, 15, 96, 80}, Qt::white);
    m_pikkuBoxi = named(new SurfaceView(m_document.PikkuBoxi, 1, m_pikkuPaneeli), "PikkuBoxi");

    QGroupBox *size = groupBox(client, "Tiedot", QStringLiteral(" Size "), {624, 339, 96, 138});
    label(size, "WidthLabel", QStringLiteral(" Width:"), {6, 29}, ArialFont(11, true));
    label(size, "HeightLabel", QStringLiteral(" Height:"), {6, 69}, ArialFont(11, true));
    label(size, "Label1", QStringLiteral("max. 96"), {55, 12}, ArialFont(9));
    label(size, "Label2", QStringLiteral("max. 80"), {55, 52}, ArialFont(9));
    m_leveys = sizeEntry(size, "Leveys", {55, 24});
    m_korkeus = sizeEntry(size, "Korkeus", {55, 64});
    m_okButton = named(new QPushButton(OkIcon(*style()), QStringLiteral("OK"), size), "OKButton");
    m_okButton->setGeometry(20, 102, 57, 25);
    // Outside a dialog a push button does not react to Return by itself; eventFilter adds that.
    m_okButton->installEventFilter(this);
    connect(m_okButton, &QPushButton::clicked, this, [this] { guarded([this] { OKButtonClick(); }); });
    // Return in either entry clicks the button instead of calling the handler, so it takes the
    // same guarded path as the mouse.
    for (QLineEdit *entry : {m_leveys, m_korkeus})
        connect(entry, &QLineEdit::returnPressed, this, [this] {
            if (m_okButton->isEnabled())
                m_okButton->click();
        });
    setTabOrder(m_leveys, m_korkeus);
    setTabOrder(m_korkeus, m_okButton);

    // The two rules run along the lower and the right edge of the drawing area, which starts at
    // (10, 15): 15 + 480 = 495 and 10 + 576 = 586.
    loweredRule(client, "Alaviiva", {10, 495, 577, 2});
    loweredRule(client, "Reunaviiva", {586, 15, 2, 482});

    QFrame *undoPanel1 = plainPanel(client, "UndoPaneeli1", {728, 16, 96, 80}, Qt::white);
    m_undoBoxi1 = named(new SurfaceView(m_document.UndoBoxi1, 1, undoPanel1), "UndoBoxi1");
    // Hidden explicitly, as a child would otherwise appear together with the window.
    undoPanel1->hide();
    QFrame *undoPanel2 = plainPanel(client, "UndoPaneeli2", {728, 112, 96, 80}, Qt::white);
    m_undoBoxi2 = named(new SurfaceView(m_document.UndoBoxi2, 1, undoPanel2), "UndoBoxi2");
    undoPanel2->hide();

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    status->setFixedHeight(StatusBarHeight);
    const int widths[] = {70, 60, 50};
    for (int panel = 0; panel < 3; ++panel) {
        auto *text = new QLabel(status);
        text->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
        text->setTextFormat(Qt::PlainText);
        text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        text->setFixedWidth(widths[panel]);
        text->setIndent(2); // the coordinates only just fit the narrow panel
        status->addWidget(text);
        m_statusPanels[panel] = text;
    }
    m_statusPanels[0]->setText(QString::fromLatin1(StartCoordinateText));
}

void TMainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The lambda must copy the handler pointer, because the parameter is gone by the time the
    // action is triggered.
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption, void (TMainForm::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return action;
    };

    QMenu *file = named(bar->addMenu(QStringLiteral("&File")), "Demo1");
    addItem(file, "New", QStringLiteral("&New"), &TMainForm::NewClick);
    m_save = addItem(file, "Save", QStringLiteral("&Save"), &TMainForm::SaveClick);
    m_saveAs = addItem(file, "SaveAs", QStringLiteral("Save &As"), &TMainForm::SaveAsClick);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem(file, "Exit", QStringLiteral("E&xit"), &TMainForm::ExitClick);

    QMenu *edit = named(bar->addMenu(QStringLiteral("&Edit")), "Editti");
    m_undo = addItem(edit, "Undo", QStringLiteral("&Undo"), &TMainForm::UndoClick);
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));

    QMenu *info = named(bar->addMenu(QStringLiteral("&Info")), "Info1");
    addItem(info, "AboutBitloom", QStringLiteral("About Bitloom"), &TMainForm::AboutBitloomClick);
}

void TMainForm::FormCreate()
{
    // With no image the panel has no area, so the grey rectangle of FormPaint shows in its place.
    setPaneeliSize(0, 0);
    // The tool buttons carry the quicker tool-tip style (see buildLayout).
    m_document.ImageWidth = 0;
    m_document.ImageHeight = 0;
    setPikkuPaneeliSize(0, 0);
    setUndoEnabled(false);
    // Matches the "1" that both size entries start with, not the document, whose size is 0 by 0
    // here.
    setSizeCaption("1 x 1");
    m_boxi->setEnabled(false);
    m_piirtoWhite->setEnabled(false);
    m_piirtoBlack->setEnabled(false);
    m_colorPaneeli->setEnabled(false);
    m_save->setEnabled(false);
    m_saveAs->setEnabled(false);
    m_leveys->setEnabled(true);
    m_korkeus->setEnabled(true);
    m_okButton->setEnabled(true);
    m_leveys->setFocus();
}

// Covers the largest area the drawing panel can take. The panel is a child and is painted over it,
// so grey remains only where the image is smaller than the maximum.
void TMainForm::FormPaint(QPainter &painter) { painter.fillRect(QRect(10, 15, 576, 480), QColor(Gray)); }

// Runs a handler so that no exception leaves it. The inner block ends an EAbort silently and shows
// other standard exceptions as a message with a full stop added. The outer block catches what is
// left: exceptions of other types, and those thrown by the error dialog or by the repainting. As
// the function is noexcept, an exception that got past both would end the program.
void TMainForm::guarded(const std::function<void()> &handler) noexcept
{
    try {
        try {
            handler();
        } catch (const EAbort &) {
        } catch (const IoError &error) {
            m_dialogs->showError(this, QString::fromStdString(error.what()) + QLatin1Char('.'));
        } catch (const std::exception &error) {
            m_dialogs->showError(this, QString::fromStdString(error.what()) + QLatin1Char('.'));
        }
        // Reached after a reported error or an abort too, so whatever the handler had already
        // drawn becomes visible.
        repaintChanged();
    } catch (...) {
        // Nothing may escape into Qt's event loop; the document is still consistent here.
    }
}

void TMainForm::repaintChanged()
{
    for (SurfaceView *view : {m_boxi, m_pikkuBoxi, m_undoBoxi1, m_undoBoxi2})
        view->repaintChanged();
}

// The bitloom:: is needed in these methods: inside the class the plain name finds the member,
// which hides the free function of the same name.
void TMainForm::OKButtonClick() { bitloom::OKButtonClick(m_document, *this); }
void TMainForm::PenClick() { bitloom::PenClick(*this); }
void TMainForm::FillClick() { bitloom::FillClick(*this); }
void TMainForm::PiirtoWhiteClick() { bitloom::PiirtoWhiteClick(*this); }
void TMainForm::PiirtoBlackClick() { bitloom::PiirtoBlackClick(*this); }
void TMainForm::BoxiMouseDown(HeldButtons held, QPoint at)
{
    bitloom::BoxiMouseDown(m_document, *this, held, at.x(), at.y());
}
void TMainForm::BoxiMouseMove(HeldButtons held, QPoint at)
{
    bitloom::BoxiMouseMove(m_document, *this, held, at.x(), at.y());
}
void TMainForm::BoxiMouseUp() { bitloom::BoxiMouseUp(m_document); }
void TMainForm::UndoClick() { bitloom::UndoClick(m_document, *this); }
void TMainForm::AboutBitloomClick() { m_aboutBox->showModal(); }

// Switches between drawing and entering a size: the two groups of widgets are always set to
// opposite states. The tool buttons and Undo are not touched; Undo has its own setter.
void TMainForm::setDrawingState(bool drawing)
{
    // The list's type is written out because the pointers are of different widget classes, from
    // which no common type would be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_boxi, m_piirtoWhite, m_piirtoBlack, m_colorPaneeli})
        widget->setEnabled(drawing);
    m_save->setEnabled(drawing);
    m_saveAs->setEnabled(drawing);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_leveys, m_korkeus, m_okButton})
        widget->setEnabled(!drawing);
    // Comes after the entries are enabled, since a disabled widget does not take the focus.
    if (!drawing)
        m_leveys->setFocus();
}

// Both texts are handed out as typed, without a check, so the reader must cope with an empty or
// non-numeric one.
std::string TMainForm::widthText() const { return m_leveys->text().toStdString(); }
std::string TMainForm::heightText() const { return m_korkeus->text().toStdString(); }

void TMainForm::setSizeTexts(const std::string &width, const std::string &height)
{
    // The entries' limit applies here as well: a longer text is cut to two characters.
    m_leveys->setText(QString::fromStdString(width));
    m_korkeus->setText(QString::fromStdString(height));
}

void TMainForm::setSizeCaption(const std::string &caption)
{
    m_sizeLabel->setText(QString::fromStdString(caption));
    // No layout manages the label, so it must be resized by hand or a longer caption would be cut
    // off: "96 x 80" needs more room than "1 x 1".
    m_sizeLabel->adjustSize();
}

// A panel that grows uncovers parts of its view that Qt does not repaint by itself (the views
// keep static contents), so the view is repainted whole once.
void TMainForm::setPaneeliSize(int width, int height) { resizePanel(m_paneeli, m_boxi, width, height); }
void TMainForm::setPikkuPaneeliSize(int width, int height) { resizePanel(m_pikkuPaneeli, m_pikkuBoxi, width, height); }

void TMainForm::resizePanel(QWidget *panel, SurfaceView *view, int width, int height)
{
    if (panel->size() == QSize(width, height))
        return;
    panel->resize(width, height);
    view->update();
}

void TMainForm::setStatusText(int panel, const std::string &text)
{
    // A number outside 0 to 2 is ignored and does not reach past the array.
    if (panel >= 0 && panel < 3)
        m_statusPanels[panel]->setText(QString::fromStdString(text));
}

// A disabled action does not answer its shortcut either, so this also turns Ctrl+Z off.
void TMainForm::setUndoEnabled(bool enabled) { m_undo->setEnabled(enabled); }

// The panel's palette is where the form keeps the current colour. rgb() sets the opacity byte, and
// the mask removes it: opaque black, 0xFF000000, comes back as 0.
Colour TMainForm::currentColour() const { return m_colorPaneeli->palette().color(QPalette::Window).rgb() & 0xFFFFFF; }

// Sets all three groups, because currentColour reads the group the panel is in at that moment, and
// the panel is disabled while there is no image.
void TMainForm::setCurrentColour(Colour colour)
{
    QPalette palette = m_colorPaneeli->palette();
    const QColor shown = QColor::fromRgb(colour);
    palette.setColor(QPalette::Active, QPalette::Window, shown);
    palette.setColor(QPalette::Inactive, QPalette::Window, shown);
    palette.setColor(QPalette::Disabled, QPalette::Window, shown);
    m_colorPaneeli->setPalette(palette);
}

bool TMainForm::penDown() const { return m_pen->isChecked(); }
// setChecked does not emit clicked, so a handler can set the buttons without setting off PenClick
// or FillClick again.
void TMainForm::setPenDown(bool down) { m_pen->setChecked(down); }
bool TMainForm::fillDown() const { return m_fill->isChecked(); }
void TMainForm::setFillDown(bool down) { m_fill->setChecked(down); }

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Ignored first, so that an abort, a cancelled dialog or an error keeps the window open.
    event->ignore();
    // guarded calls the handler before it returns, so the event is still alive in it. The window
    // closes only if FormClose returns true; an exception skips the accept.
    guarded([this, event] {
        if (FormClose())
            event->accept();
    });
}

// The platform window need not exist while the constructor runs, but it does by the time the form
// is shown, so the filter is installed here. Comparing with the window filtered last avoids
// installing it at every show.
void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The platform window can be made anew (after a change of window flags, say).
    if (windowHandle() != m_filteredWindow) {
        m_filteredWindow = windowHandle();
        m_filteredWindow->installEventFilter(this);
    }
}

// Serves two objects: the OK button, for its keys, and the platform window, where mouse events
// arrive before Qt passes them to the widget under the pointer.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_okButton && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_okButton->isEnabled()) {
            m_okButton->click();
            // The key press has been used up and goes no further, so one press gives one click.
            return true;
        }
    }
    // windowHandle() is null until the platform window exists; the second test keeps a null
    // pointer from matching it.
    if (watched == windowHandle() && watched) {
        // The second press of a double click reaches the window twice, as a press and then
        // as a double-click event; the press alone counts.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // The cast is valid because the three types listed here are delivered as QMouseEvent.
            routeMouseEvent(static_cast<QMouseEvent *>(event));
            break;
        default:
            break;
        }
    }
    // Mouse events are not held back after routing, so the buttons and entries still get theirs in
    // the usual way.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace bitloom

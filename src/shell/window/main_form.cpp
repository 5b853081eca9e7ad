#include "shell/window/main_form.h"

#include "document/abort.h"
#include "document/image_size.h"
#include "document/io_error.h"
#include "editing/undo.h"
#include "shell/controls/colour_patch.h"
#include "shell/controls/device_grid.h"
#include "shell/controls/fonts.h"
#include "shell/controls/glyphs.h"
#include "shell/controls/status_panel.h"
#include "shell/controls/surface_view.h"
#include "shell/dialogs/about_box.h"
#include "shell/look/look_keeper.h"
#include "shell/window/view_field.h"
#include "shell/window_rules/window_rules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace bitloom {

namespace {

constexpr QRgb Silver = 0xC0C0C0;
constexpr QRgb Gray = 0x808080;

} // namespace

TMainForm::TMainForm(std::unique_ptr<Dialogs> dialogs)
    : m_dialogs(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
    setFont(SansFont(13));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Silver));
    setPalette(palette);
    setTitle(QStringLiteral(" Bitloom"));

    buildLayout();
    buildMenu();
    FormCreate();
    m_aboutBox = new TAboutBox(this);

    adjustSize();
    m_designedSize = size();
    setFixedSize(m_designedSize);
    new FrameCentring(this);
    new NoMaximize(this);
}

TMainForm::~TMainForm()
{
    // The views paint surfaces of m_document; they go first.
    delete takeCentralWidget();
}

void TMainForm::FormCreate()
{
    setPaneeliSize(0, 0);
    // The tool buttons carry the quicker tool-tip style (see buildLayout).
    m_document.ImageWidth = 0;
    m_document.ImageHeight = 0;
    setPikkuPaneeliSize(0, 0);
    setUndoEnabled(false);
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
    m_okButton->setDefault(true);
    focusWidthEntry();
}

// The field is painted on the device grid, whose edges the view and its panel have too.
void TMainForm::FormPaint(QPainter &painter) { GridPainter(painter).fillRect(ViewField, QColor(Gray)); }

void TMainForm::guarded(const std::function<void()> &handler) noexcept
{
    try {
        try {
            endStrokeWhoseReleaseWasLost();
            handler();
        } catch (const EAbort &) {
        } catch (const IoError &error) {
            m_dialogs->showError(this, QString::fromStdString(error.what()) + QLatin1Char('.'));
        } catch (const std::exception &error) {
            m_dialogs->showError(this, QString::fromStdString(error.what()) + QLatin1Char('.'));
        }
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

void TMainForm::setDrawingState(bool drawing)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_boxi, m_piirtoWhite, m_piirtoBlack, m_colorPaneeli})
        widget->setEnabled(drawing);
    m_save->setEnabled(drawing);
    m_saveAs->setEnabled(drawing);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_leveys, m_korkeus, m_okButton})
        widget->setEnabled(!drawing);
    // OK is drawn as the window's default button while Enter presses it.
    m_okButton->setDefault(!drawing);
    if (!drawing)
        focusWidthEntry();
}

// The width entry takes the focus with its whole text selected, so that typing replaces the
// size instead of adding to it. Qt's entries select their text themselves when Tab or Shift+Tab
// brings the focus; the selection set here also outlasts the focus arriving only once the
// window is activated.
void TMainForm::focusWidthEntry()
{
    m_leveys->setFocus(Qt::OtherFocusReason);
    m_leveys->selectAll();
}

std::string TMainForm::widthText() const { return m_leveys->text().toStdString(); }
std::string TMainForm::heightText() const { return m_korkeus->text().toStdString(); }

void TMainForm::setSizeTexts(const std::string &width, const std::string &height)
{
    m_leveys->setText(QString::fromStdString(width));
    m_korkeus->setText(QString::fromStdString(height));
}

void TMainForm::setSizeCaption(const std::string &caption)
{
    m_sizeLabel->setText(QString::fromStdString(caption));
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
    const QRect before = panel->geometry();
    panel->resize(width, height);
    view->update();
    // The field around the panel's old and new edges too, where the screen may round apart.
    if (repaintsCanFallShort(*panel))
        panel->parentWidget()->update(before.united(panel->geometry()).adjusted(-1, -1, 1, 1));
    const int zoom = view->width() / MaxImageWidth;
    view->setAccessibleDescription(width == 0 ? QStringLiteral("No size chosen yet")
                                              : QStringLiteral("%1 x %2 pixels").arg(width / zoom).arg(height / zoom));
}

void TMainForm::setCoordinatesText(const std::string &text) { m_coordinatesPanel->showText(QString::fromStdString(text)); }
void TMainForm::setModifiedMark(const std::string &text) { m_modifiedPanel->showText(QString::fromStdString(text)); }

// Every pen move enables Undo again; only a change is passed on.
void TMainForm::setUndoEnabled(bool enabled)
{
    if (m_undo->isEnabled() != enabled)
        m_undo->setEnabled(enabled);
}

Colour TMainForm::currentColour() const { return m_colorPaneeli->colour(); }
void TMainForm::setCurrentColour(Colour colour) { m_colorPaneeli->setColour(colour); }

bool TMainForm::penDown() const { return m_pen->isChecked(); }
void TMainForm::setPenDown(bool down)
{
    const QSignalBlocker silent(m_pen);
    m_pen->setChecked(down);
}
bool TMainForm::fillDown() const { return m_fill->isChecked(); }
void TMainForm::setFillDown(bool down)
{
    const QSignalBlocker silent(m_fill);
    m_fill->setChecked(down);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Ignored first, so that an abort, a cancelled dialog or an error keeps the window open.
    event->ignore();
    guarded([this, event] {
        if (FormClose())
            event->accept();
    });
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The platform window can be made anew (after a change of window flags, say).
    if (windowHandle() != m_filteredWindow) {
        m_filteredWindow = windowHandle();
        m_filteredWindow->installEventFilter(this);
        // A program's window takes the keyboard when it opens. Without a window manager
        // nothing else would make it the active window, and an inactive window gets no focus
        // events and no shortcuts: Tab would not select an entry's text, Alt+F open no menu.
        activateWindow();
    }
}

bool TMainForm::event(QEvent *event)
{
    // A dialog that closes gives the keyboard back to the window it was over, as window
    // managers do; without one, it would go nowhere.
    if (event->type() == QEvent::WindowUnblocked && isVisible() && !isActiveWindow())
        activateWindow();
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ThemeChange:
    case QEvent::StyleChange:
        lookMayHaveChanged(*event);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::StyleChange)
        return;
    // What a style may leave behind when another replaces it (Breeze leaves the menu bar with
    // colours of its own, the menus translucent, and this window grown to its taller menu bar)
    // is set again as designed; the colour swatch does the same itself.
    setFixedSize(m_designedSize);
    QMenuBar *bar = menuBar();
    if (bar->testAttribute(Qt::WA_SetPalette))
        bar->setPalette(QPalette());
    for (QMenu *menu : bar->findChildren<QMenu *>())
        menu->setAttribute(Qt::WA_TranslucentBackground, false);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && watched && event != m_forwardedEvent) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            routeMouseEvent(static_cast<QMouseEvent *>(event));
            return forwardWithoutOtherButtonsGrab(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonDblClick:
            // The second press of a double click reaches the window twice, as a press and
            // then as a double-click event; the press alone counts for the view.
            return forwardWithoutOtherButtonsGrab(static_cast<QMouseEvent *>(event));
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace bitloom

// The window's layout table and its menu: every control with its object name, place and size,
// and the wiring of each control and menu item to its handler.
#include "shell/window/main_form.h"

#include "shell/controls/colour_patch.h"
#include "shell/controls/fonts.h"
#include "shell/controls/glyphs.h"
#include "shell/controls/group_box.h"
#include "shell/controls/size_entry.h"
#include "shell/controls/status_panel.h"
#include "shell/controls/surface_view.h"
#include "shell/dialogs/about_box.h"
#include "shell/look/look_keeper.h"
#include "shell/window/view_field.h"
#include "shell/window_rules/window_rules.h"

#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <functional>

namespace bitloom {

namespace {

// The client size counts the status bar but not the menu bar: buildLayout gives the ClientArea 519
// - 21 = 498 rows and the status bar the other 21.
constexpr int ClientWidth = 729;
constexpr int ClientHeight = 519;
constexpr int StatusBarHeight = 21;
constexpr int StatusBorder = 1;

// The area below the menu bar, down to the status bar; paints the window's background.
class ClientArea : public QWidget {
public:
    // The callback is called on each paint without a check, so it must not be empty.
    ClientArea(std::function<void(QPainter &)> paint, QWidget *parent) : QWidget(parent), m_paint(std::move(paint))
    {
        // Qt fills the widget with its palette's window colour before paintEvent runs, so the
        // callback draws on a fresh background and need not cover the whole area.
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
    // Applies to whichever widget carries this style; buildLayout sets it on the two tool buttons
    // alone. Every other hint comes from the base style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 200;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Returns the pointer with its own type, so that a control can be created, named and stored in one
// expression.
template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A frame without a border shows nothing by itself: the colour appears because the background is
// filled from the palette's Window role, so setting the palette without the fill would have no
// effect.
QFrame *plainPanel(QWidget *parent, const char *name, QRect geometry, QColor colour)
{
    auto *panel = named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    panel->setGeometry(geometry);
    return panel;
}

// The callers pass rectangles two pixels thick. With a line width of 1 the dark and the light edge
// then touch, and the frame reads as an engraved line.
QFrame *loweredRule(QWidget *parent, const char *name, QRect geometry)
{
    auto *rule = named(new QFrame(parent), name);
    rule->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rule->setLineWidth(1);
    rule->setGeometry(geometry);
    return rule;
}

// A label whose size comes later, from the caption it is given then.
QLabel *unmeasuredLabel(QWidget *parent, const char *name, const QString &caption, QPoint at, const QFont &font)
{
    auto *result = named(new QLabel(caption, parent), name);
    result->setTextFormat(Qt::PlainText);
    result->setFont(font);
    result->move(at);
    return result;
}

// The size hint depends on the font, so the label is measured only after unmeasuredLabel has set
// it. The size is not taken again if the caption changes later.
QLabel *label(QWidget *parent, const char *name, const QString &caption, QPoint at, const QFont &font)
{
    QLabel *result = unmeasuredLabel(parent, name, caption, at, font);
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

// Two characters are enough for both limits, 96 and 80. The length does not keep out values such
// as 99 or 0.
QLineEdit *sizeEntry(QWidget *parent, const char *name, QPoint at)
{
    auto *entry = named(new SizeEntry(parent), name);
    entry->setText(QStringLiteral("1"));
    entry->setMaxLength(2);
    entry->setGeometry(at.x(), at.y(), 33, 23);
    return entry;
}

// QWidget::setStyle takes no ownership, so the style passed in must outlive the button. The hint
// doubles as the accessible name because the button shows only an icon, which is drawn at the
// glyph's own size.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &hint, const QImage &glyph, QPoint at,
                        QStyle *style)
{
    auto *button = named(new QToolButton(parent), name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    button->setIconSize(glyph.size());
    button->setStyle(style);
    button->setGeometry(at.x(), at.y(), 25, 25);
    return button;
}

} // namespace

// Places every control by fixed coordinates, relative to its parent. The raw pointers kept in
// members are owned by Qt's parent chain and must not be deleted by hand. Panels and group boxes
// are made before the controls inside them, since each child needs its parent at construction.
void TMainForm::buildLayout()
{
    m_client = new ClientArea([this](QPainter &painter) { FormPaint(painter); }, this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    // The fixed size keeps the window's layout from stretching the area, on which the coordinates
    // below rely.
    m_client->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    setCentralWidget(m_client);
    QWidget *client = m_client;

    // FormCreate replaces the caption before the window is shown, and setSizeCaption measures.
    m_sizeLabel = unmeasuredLabel(client, "SizeLabel", QStringLiteral("80 x 80"), {624, 0}, ArialFont(11));
    label(client, "ZoomLabel", ZoomText(), {522, 0}, ArialFont(11));

    // Both buttons share this one style. Neither owns it, so the window is made its parent and
    // deletes it.
    auto *quickTips = new QuickToolTipStyle(baseStyleName());
    quickTips->setParent(this);
    m_fill = toolButton(client, "Fill", QStringLiteral("Fill"), BucketGlyph(), {664, 200}, quickTips);
    m_pen = toolButton(client, "Pen", QStringLiteral("Pen"), PencilGlyph(), {624, 200}, quickTips);
    // Every way a tool is switched runs its handler after the toggle: a click, and the toggle
    // and press actions of assistive technologies, which emit no click. (The tool buttons take
    // no focus, so no key switches them.) The handlers' own changes of the other button are
    // silent (setPenDown, setFillDown).
    connect(m_pen, &QToolButton::toggled, this, [this] { guarded([this] { PenClick(); }); });
    connect(m_fill, &QToolButton::toggled, this, [this] { guarded([this] { FillClick(); }); });

    m_paneeli = plainPanel(client, "Paneeli", ViewField, Qt::white);
    // The view is a child of the white panel, so the panel's size clips what shows of it.
    m_boxi = named(new SurfaceView(m_document.Boxi, ZoomFactor, m_paneeli), "Boxi");
    m_boxi->setAccessibleName(QStringLiteral("Image"));

    // The spaces in the title pad it within the box's border; the accessible name is set apart so
    // that they are not part of what is read out.
    QGroupBox *colours = groupBox(client, "PiirtoColor", QStringLiteral(" Color "), {624, 251, 96, 70});
    colours->setAccessibleName(QStringLiteral("Color"));
    m_piirtoWhite = named(new ColourPatch(Qt::white, colours), "PiirtoWhite");
    m_piirtoWhite->setAccessibleName(QStringLiteral("White"));
    // Coordinates inside the box count from its corner: with the box at (624, 251), this patch
    // lies at (640, 272) in the client area.
    m_piirtoWhite->setGeometry(16, 21, 20, 16);
    m_piirtoWhite->setOnClick([this] { guarded([this] { PiirtoWhiteClick(); }); });
    m_piirtoBlack = named(new ColourPatch(Qt::black, colours), "PiirtoBlack");
    m_piirtoBlack->setAccessibleName(QStringLiteral("Black"));
    m_piirtoBlack->setGeometry(16, 44, 20, 16);
    m_piirtoBlack->setOnClick([this] { guarded([this] { PiirtoBlackClick(); }); });
    m_colorPaneeli = named(new ColourSwatch(colours), "ColorPaneeli");
    // Spans both patches: the white one starts at 21 and the black one ends at 44 + 16 = 60, which
    // is 21 + 39.
    m_colorPaneeli->setGeometry(51, 21, 31, 39);

    // The preview draws at scale 1, so 96 x 80 is room for the largest image.
    m_pikkuPaneeli = plainPanel(client, "PikkuPaneeli", {624, 15, 96, 80}, Qt::white);
    m_pikkuBoxi = named(new SurfaceView(m_document.PikkuBoxi, 1, m_pikkuPaneeli), "PikkuBoxi");
    m_pikkuBoxi->setAccessibleName(QStringLiteral("Preview"));

    QGroupBox *size = groupBox(client, "Tiedot", QStringLiteral(" Size "), {624, 339, 96, 138});
    size->setAccessibleName(QStringLiteral("Size"));
    label(size, "WidthLabel", QStringLiteral(" Width:"), {6, 29}, ArialFont(11, true));
    label(size, "HeightLabel", QStringLiteral(" Height:"), {6, 69}, ArialFont(11, true));
    // The limits in these two captions are plain text, while the entries' accessible descriptions
    // below use the constants. A changed limit has to be changed here by hand.
    label(size, "Label1", QStringLiteral("max. 96"), {55, 12}, ArialFont(9));
    label(size, "Label2", QStringLiteral("max. 80"), {55, 52}, ArialFont(9));
    m_leveys = sizeEntry(size, "Leveys", {55, 24});
    m_leveys->setAccessibleName(QStringLiteral("Width"));
    m_leveys->setAccessibleDescription(QStringLiteral("1 to %1").arg(MaxImageWidth));
    m_korkeus = sizeEntry(size, "Korkeus", {55, 64});
    m_korkeus->setAccessibleName(QStringLiteral("Height"));
    m_korkeus->setAccessibleDescription(QStringLiteral("1 to %1").arg(MaxImageHeight));
    m_okButton = named(new QPushButton(OkIcon(*style()), QStringLiteral("OK"), size), "OKButton");
    m_okButton->setGeometry(20, 102, 57, 25);
    connect(m_okButton, &QPushButton::clicked, this, [this] { guarded([this] { OKButtonClick(); }); });
    // Return in either entry goes through the button's click, so it reaches OKButtonClick by the
    // same guarded connection as the mouse, and does nothing while the button is disabled.
    for (QLineEdit *entry : {m_leveys, m_korkeus})
        connect(entry, &QLineEdit::returnPressed, this, [this] {
            if (m_okButton->isEnabled())
                m_okButton->click();
        });
    // Each call puts its second widget right after its first, so the two calls chain width, height
    // and OK in this order.
    setTabOrder(m_leveys, m_korkeus);
    setTabOrder(m_korkeus, m_okButton);

    // The rules follow the view field's lower and right edges. At six times zoom the field is 576
    // x 480 from (10, 15), so it ends at x = 586 and y = 495, where the rules begin. They do not
    // follow ViewField by themselves.
    loweredRule(client, "Alaviiva", {10, 495, 577, 2});
    loweredRule(client, "Reunaviiva", {586, 15, 2, 482});

    QFrame *undoPanel1 = plainPanel(client, "UndoPaneeli1", {728, 16, 96, 80}, Qt::white);
    m_undoBoxi1 = named(new SurfaceView(m_document.UndoBoxi1, 1, undoPanel1), "UndoBoxi1");
    // Without an explicit hide, a child is shown together with its window.
    undoPanel1->hide();
    QFrame *undoPanel2 = plainPanel(client, "UndoPaneeli2", {728, 112, 96, 80}, Qt::white);
    m_undoBoxi2 = named(new SurfaceView(m_document.UndoBoxi2, 1, undoPanel2), "UndoBoxi2");
    undoPanel2->hide();

    // The first call of statusBar() creates the bar and installs it in the window.
    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    status->setFixedHeight(StatusBarHeight);
    // The panels sit edge to edge inside a border of one pixel. They are placed by hand:
    // QStatusBar's own layout puts a margin in front of its widgets and a gap between them.
    const int lefts[] = {0, 70, 130};
    // Each left edge is the sum of the widths before it: 0, 70, then 70 + 60 = 130. Changing a
    // width means moving the panels after it.
    const int widths[] = {70, 60, 50};
    StatusPanel *panels[3] = {};
    for (int panel = 0; panel < 3; ++panel) {
        auto *text = new StatusPanel(QRect(lefts[panel], StatusBorder, widths[panel], StatusBarHeight - 2 * StatusBorder),
                                     status);
        text->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
        text->setTextFormat(Qt::PlainText);
        text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        text->setLineWidth(1);
        text->setIndent(2); // the coordinates only just fit the narrow panel
        panels[panel] = text;
    }
    // The third panel is kept in no member; it can be found only by its object name, StatusPanel2.
    m_coordinatesPanel = panels[0];
    m_modifiedPanel = panels[1];
    m_coordinatesPanel->setText(QString::fromLatin1(StartCoordinateText));
}

void TMainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The connection outlives this call, so the inner lambda copies the member pointer. Items
    // whose action is needed later are stored by the caller from the return value.
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption, void (TMainForm::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return action;
    };

    // The File items have access keys only; Undo alone has a shortcut.
    QMenu *file = named(bar->addMenu(QStringLiteral("&File")), "Demo1");
    addItem(file, "New", QStringLiteral("&New"), &TMainForm::NewClick);
    m_save = addItem(file, "Save", QStringLiteral("&Save"), &TMainForm::SaveClick);
    m_saveAs = addItem(file, "SaveAs", QStringLiteral("Save &As"), &TMainForm::SaveAsClick);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem(file, "Exit", QStringLiteral("E&xit"), &TMainForm::ExitClick);

    QMenu *edit = named(bar->addMenu(QStringLiteral("&Edit")), "Editti");
    // Disabling this action also stops its shortcut, so Ctrl+Z needs no check of its own.
    m_undo = addItem(edit, "Undo", QStringLiteral("&Undo"), &TMainForm::UndoClick);
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));

    QMenu *info = named(bar->addMenu(QStringLiteral("&Info")), "Info1");
    addItem(info, "AboutBitloom", QStringLiteral("About Bitloom"), &TMainForm::AboutBitloomClick);
    // Comes last, when the bar already holds its three menus.
    keepMenuInput(bar);
}

} // namespace bitloom

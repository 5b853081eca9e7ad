#include "shell/platform/designed_look.h"

#include "shell/platform/application_style.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QToolTip>

namespace bitloom {

namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb active;
    QRgb inactive;
    QRgb disabled;
};

// Qt's light Fusion palette, as it is with no desktop theme, but for the selection: Fusion's
// blue #308cc6 under white text is 3.7:1, a darker blue of the same hue 4.9:1.
constexpr RoleColours Colours[] = {
    {QPalette::WindowText, 0xff000000, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff2877a8, 0xff2877a8, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    {QPalette::Accent, 0xff2877a8, 0xff2877a8, 0xff919191},
#endif
};

// The widget classes for which Qt takes a palette or a font of their own from the platform
// theme, when the application starts and when its style changes.
constexpr const char *ThemedPaletteClasses[] = {
    "QToolButton",      "QAbstractButton", "QCheckBox", "QRadioButton", "QHeaderView", "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar",         "QLabel",    "QGroupBox",    "QMenu",       "QMenuBar",
    "QTextEdit",        "QTextControl",    "QLineEdit", "QComboBox"};
constexpr const char *ThemedFontClasses[] = {
    "QMenu",       "QMenuBar",    "QMenuItem",    "QMessageBox",           "QLabel",
    "QTipLabel",   "QTitleBar",   "QStatusBar",   "QMdiSubWindowTitleBar", "QDockWidgetTitle",
    "QPushButton", "QCheckBox",   "QRadioButton", "QToolButton",           "QAbstractItemView",
    "QListView",   "QHeaderView", "QListBox",     "QComboMenuItem",        "QComboLineEdit",
    "QSmallFont",  "QMiniFont"};

bool samePalette(const QPalette &a, const QPalette &b) { return a == b && a.resolveMask() == b.resolveMask(); }

// Puts back whatever differs from the design; changes nothing that is as designed, so that
// its own changes end the round.
void restoreDesignedLook()
{
    const QPalette &palette = designedPalette();
    // Setting the application palette also drops every palette of a single class.
    if (!samePalette(QApplication::palette(), palette))
        QApplication::setPalette(palette);
    for (const char *className : ThemedPaletteClasses)
        if (!samePalette(QApplication::palette(className), palette))
            QApplication::setPalette(palette, className);
    if (!samePalette(QToolTip::palette(), palette))
        QToolTip::setPalette(palette);

    // Qt's own icons in the message boxes and the save dialog, as with no desktop theme, whose
    // icon theme, hicolor, has none of theirs.
    if (QIcon::themeName() != designedIconTheme())
        QIcon::setThemeName(designedIconTheme());
    // KDE's platform theme names Breeze as the theme to fall back to.
    if (QIcon::fallbackThemeName() != designedIconTheme())
        QIcon::setFallbackThemeName(designedIconTheme());

    const QFont &font = designedFont();
    // Setting the application font also drops every font of a single class.
    if (QApplication::font() != font)
        QApplication::setFont(font);
    for (const char *className : ThemedFontClasses)
        if (QApplication::font(className) != font)
            QApplication::setFont(font, className);
}

// Watches the application for a theme's later changes: a new application palette or font (the
// event the application object itself receives), and a changed theme (which Qt sends to every
// window, after it has taken the theme's tool-tip palette again). The style, too, is set back
// after a desktop has changed it, once the change is over.
class LookKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::ApplicationFontChange:
            if (watched == qApp)
                restoreDesignedLook();
            break;
        case QEvent::ThemeChange:
            restoreDesignedLook();
            break;
        case QEvent::StyleChange:
            if (!m_styleCheckPending && !applicationStyleIsInstalled()) {
                m_styleCheckPending = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_styleCheckPending = false;
                        installApplicationStyle();
                        restoreDesignedLook();
                    },
                    Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_styleCheckPending = false;
};

} // namespace

const QPalette &designedPalette()
{
    static const QPalette palette = [] {
        QPalette result;
        for (const RoleColours &colours : Colours) {
            result.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.active));
            result.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.inactive));
            result.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
        }
        return result;
    }();
    return palette;
}

const QFont &designedFont()
{
    static const QFont font(QStringLiteral("Sans Serif"), 9);
    return font;
}

QString designedIconTheme() { return QStringLiteral("hicolor"); }

void keepDesignedLook(QApplication &application)
{
    restoreDesignedLook();
    static QPointer<LookKeeper> keeper;
    if (!keeper) {
        keeper = new LookKeeper(&application);
        application.installEventFilter(keeper);
    }
}

} // namespace bitloom

#include "shell/look/look_keeper.h"

#include "shell/look/application_style.h"
#include "shell/look/designed_look.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QStyleFactory>
#include <QToolTip>

namespace bitloom {

namespace {

struct KeptStyle {
    QString key; // the base style, by its key: Fusion, or the user's
    QPointer<QStyle> installed;
    bool restorePending = false;
};

KeptStyle &keptStyle()
{
    static KeptStyle kept;
    return kept;
}

void installApplicationStyle()
{
    if (applicationStyleIsInstalled())
        return;
    KeptStyle &kept = keptStyle();
    QStyle *current = QApplication::style();
    QStyle *base =
        current->name().compare(kept.key, Qt::CaseInsensitive) == 0 ? current : QStyleFactory::create(kept.key);
    // The proxy takes its base (and owns it from here on): the application's style itself, when
    // it is the one wanted.
    auto *style = new ApplicationStyle(base ? base : current);
    kept.installed = style;
    QApplication::setStyle(style);
}

// Sets what differs from the design, and only that, so that its own changes end the round. The
// font is set also when it is the design's where the style or the theme changed: that drops
// the fonts of single widget classes, and, the font being the same, is sent to nobody.
void restoreDesignedLook(bool styleOrThemeChanged)
{
    const QPalette &palette = designedPalette();
    // A palette a theme sets on the application keeps its colours over the style's, so the
    // style's is set over it, as Qt's Styles example does; that also drops every palette of a
    // single class. (An empty palette, which would give back the style's, left the menu bar with
    // the colours of the style before under Qt's GTK theme.)
    if (QApplication::palette() != palette)
        QApplication::setPalette(QApplication::style()->standardPalette());
    if (QToolTip::palette() != palette)
        QToolTip::setPalette(palette);
    // Qt's own icons in the message boxes and the save dialog, as with no desktop theme, whose
    // icon theme, hicolor, has none of theirs.
    if (QIcon::themeName() != designedIconTheme())
        QIcon::setThemeName(designedIconTheme());
    // KDE's platform theme names Breeze as the theme to fall back to.
    if (QIcon::fallbackThemeName() != designedIconTheme())
        QIcon::setFallbackThemeName(designedIconTheme());
    if (styleOrThemeChanged || QApplication::font() != designedFont())
        QApplication::setFont(designedFont());
}

} // namespace

bool applicationStyleIsInstalled()
{
    const QStyle *installed = keptStyle().installed;
    if (!installed)
        return false;
    // Under an application style sheet, Qt's style-sheet style wraps it.
    const QStyle *style = QApplication::style();
    return style == installed || installed->parent() == style;
}

void keepDesignedLook(bool userChoseStyle)
{
    KeptStyle &kept = keptStyle();
    if (kept.key.isEmpty())
        kept.key = userChoseStyle ? QApplication::style()->name() : QStringLiteral("fusion");
    installApplicationStyle();
    restoreDesignedLook(true);
}

void lookMayHaveChanged(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationFontChange:
        restoreDesignedLook(false);
        break;
    case QEvent::ThemeChange:
    case QEvent::StyleChange: {
        KeptStyle &kept = keptStyle();
        if (kept.restorePending || (event.type() == QEvent::StyleChange && applicationStyleIsInstalled()))
            break;
        kept.restorePending = true;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                keptStyle().restorePending = false;
                installApplicationStyle();
                restoreDesignedLook(true);
            },
            Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
}

} // namespace bitloom

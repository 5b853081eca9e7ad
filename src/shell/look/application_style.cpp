#include "shell/look/application_style.h"

#include "shell/look/built_in_icons.h"
#include "shell/look/designed_look.h"
#include "shell/look/look_keeper.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <optional>

namespace bitloom {

namespace {

// An icon that is made the first time anything is asked of it, and is then that icon in every
// respect: the same sizes, the same pixels in every mode.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // `size` is in device pixels here, as QIcon asks its engine.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The style's icon for a standard pixmap is never empty; saying so here keeps a check of
    // the icon from making it.
    bool isNull() override { return m_icon ? m_icon->isNull() : false; }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

int ApplicationStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const
{
    // The save dialog's Save and Cancel show their icons, as with no desktop theme; KDE's
    // platform theme turns them off.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton) {
        QIcon fromBase = QProxyStyle::standardIcon(icon, option, widget);
        // An icon of an icon theme, or of the platform theme's engine, carries the name it was
        // looked up by; Qt's own images have none.
        if (fromBase.name().isEmpty())
            return fromBase;
        const Qt::LayoutDirection direction =
            option ? option->direction : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
        const QIcon builtIn = builtInStandardIcon(icon, direction);
        return builtIn.isNull() ? fromBase : builtIn;
    }
    std::optional<QStyleOption> kept;
    if (option)
        kept = *option;
    QPointer<QStyle> base = baseStyle();
    QPointer<const QWidget> from = widget;
    return QIcon(new DeferredIconEngine([base, kept, from, icon] {
        const QStyle *style = base ? base.data() : QApplication::style();
        return style->standardIcon(icon, kept ? &*kept : nullptr, from.data());
    }));
}

QPalette ApplicationStyle::standardPalette() const { return designedPalette(); }

// Every palette Qt makes for the application passes through here: the application's own, made
// from the platform theme's, and those the theme gives single widget classes.
void ApplicationStyle::polish(QPalette &palette) { palette = designedPalette(); }

QString baseStyleName()
{
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style->name();
}

} // namespace bitloom

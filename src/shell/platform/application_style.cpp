#include "shell/platform/application_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>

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

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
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

void installApplicationStyle()
{
    if (dynamic_cast<ApplicationStyle *>(QApplication::style()))
        return;
    // The proxy takes the application's style as its base (and owns it from here on), so the
    // style is the one Qt chose, whatever chose it.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()));
}

QString baseStyleName()
{
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style->name();
}

} // namespace bitloom

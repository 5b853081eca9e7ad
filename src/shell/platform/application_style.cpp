#include "shell/platform/application_style.h"

#include "shell/controls/png_icons.h"

#include <QApplication>
#include <QStyleOption>

namespace bitloom {

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QString file = rtl ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-rtl-%1.png")
                                 : QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png");
        const QIcon arrow = pngIcon({file.arg(8), file.arg(16), file.arg(32)});
        if (!arrow.isNull())
            return arrow;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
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

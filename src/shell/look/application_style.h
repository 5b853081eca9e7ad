#pragma once

#include <QProxyStyle>

namespace bitloom {

// The application's style: over the style the window's layout was made with, Fusion, or over the
// user's (-style), with the designed colours as every palette Qt makes for the application
// (standardPalette and polish, as Qt's Styles example does; Fusion's own palette follows a dark
// desktop from Qt 6.8 on). The standard icons the dialogs show (the message boxes', the save
// dialog's buttons, folders, files and drives) are Qt's own images, as with no desktop theme,
// where a theme would give its own: from Qt 6.8 on, an icon the icon theme lacks is asked of the
// desktop's platform theme (KDE's gives Breeze icons). And one change that nobody sees: the
// extension button of every menu bar asks for its arrow icon when the menu bar is made; the
// style's icon reads its files through QIcon::addFile at once, whose format check loads every
// image plug-in. Here the style's own icon is made only when it is first used, which in this
// window, whose menu bar never overflows, is never.
class ApplicationStyle : public QProxyStyle {
public:
    explicit ApplicationStyle(QStyle *base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    QPalette standardPalette() const override;
    using QProxyStyle::polish;
    void polish(QPalette &palette) override;
};

} // namespace bitloom

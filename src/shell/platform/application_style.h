#pragma once

#include <QProxyStyle>

namespace bitloom {

// The application's style: the style Qt would have chosen, with one change that nobody sees.
// The extension button of every menu bar asks for its arrow icon when the menu bar is made;
// the style's icon reads its files through QIcon::addFile at once, whose format check loads
// every image plug-in. Here the style's own icon is made only when it is first used, which in
// this window, whose menu bar never overflows, is never.
class ApplicationStyle : public QProxyStyle {
public:
    explicit ApplicationStyle(QStyle *base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Puts ApplicationStyle over the application's style (once).
void installApplicationStyle();

// The name of the style underneath ApplicationStyle, or of the application's style itself:
// the key by which QStyleFactory makes another instance of it.
QString baseStyleName();

} // namespace bitloom

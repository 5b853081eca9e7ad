#pragma once

#include <QProxyStyle>

namespace bitloom {

// The application's style: the style the window's layout was made with, Fusion, whatever a
// desktop asks for (QT_STYLE_OVERRIDE, or the style a platform theme names: Breeze on KDE
// Plasma, say), unless the user named a style on the command line (-style), which holds as Qt
// documents it. The standard icons the dialogs show (the message boxes', the save dialog's
// buttons, folders, files and drives) are Qt's own images, as with no desktop theme, where a
// theme would give its own: from Qt 6.8 on, an icon the icon theme lacks is asked of the
// desktop's platform theme (KDE's gives Breeze icons). And one change that nobody sees: the
// extension button of every menu bar asks for its arrow icon when the menu bar is made; the
// style's icon reads its files through QIcon::addFile at once, whose format check loads every
// image plug-in. Here the style's own icon is made only when it is first used, which in this
// window, whose menu bar never overflows, is never.
//
// It also keeps the widgets as they were when a desktop replaces it while the program runs (KDE,
// when the user picks another widget style). The style that comes in polishes every widget, and
// unpolishing them when installApplicationStyle puts this style back does not undo all of it:
// Breeze leaves the menu bar of a main window with the colour scheme's header colours as a
// palette of its own, the menus translucent, and a window of fixed size grown to its taller menu
// bar. So as Qt unpolishes the application, which it does only when another style comes in, this
// style records what a style may change on every widget, and installApplicationStyle sets back
// whatever differs.
class ApplicationStyle : public QProxyStyle {
public:
    explicit ApplicationStyle(QStyle *base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    using QProxyStyle::unpolish;
    void unpolish(QApplication *application) override;
};

// Qt's own image of a standard icon the dialogs show, as Qt shows it with no desktop theme, or
// a null icon where this Qt has no image of it.
QIcon builtInStandardIcon(QStyle::StandardPixmap icon, Qt::LayoutDirection direction);

// Before the QApplication exists: reads whether the command line names a style, and if not,
// sets ApplicationStyle over Fusion already, so that Qt makes and loads no other style.
void chooseApplicationStyle(int argc, const char *const *argv);

// Puts back the QT_STYLE_OVERRIDE that chooseApplicationStyle dropped. Qt reads it only while
// the QApplication is made; left unset, a program started from the editor would lose the
// desktop's style too.
void putBackStyleOverride();

// Whether the command line names a style the way Qt reads it: -style NAME, -style=NAME, or the
// same with two dashes.
bool commandLineNamesStyle(int argc, const char *const *argv);

// Puts ApplicationStyle over Fusion, or over the user's style, unless it is the application's
// style already. Again after a desktop has set a style of its own while the program runs; then
// the widgets are also set back as they were before that style came in.
void installApplicationStyle();

// Whether ApplicationStyle is the application's style (directly, or under a style sheet).
bool applicationStyleIsInstalled();

// The name of the style underneath ApplicationStyle, or of the application's style itself:
// the key by which QStyleFactory makes another instance of it.
QString baseStyleName();

} // namespace bitloom

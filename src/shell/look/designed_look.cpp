/*
 * Keeps the designed colours, font and icon theme name as constants. The table has a row for each
 * colour role with its three group colours, and designedPalette turns it into a palette at its
 * first call. The palette and the font are then static objects that are never changed, so the
 * references handed out stay valid and can be compared with what the application has at the
 * moment.
 */
#include "shell/look/designed_look.h"

namespace bitloom {

namespace {

// Each colour is 0xAARRGGBB, with the opacity in the top byte: 0xff2877a8 is opaque, while
// 0x80000000 is black at about half opacity (128 of 255).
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

} // namespace

const QPalette &designedPalette()
{
    static const QPalette palette = [] {
        QPalette result;
        for (const RoleColours &colours : Colours) {
            // fromRgba keeps the top byte. A QColor made straight from the QRgb would ignore it,
            // and the placeholder text would come out as solid black.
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
    // The 9 is a point size, so the height in pixels follows the resolution Qt works with.
    static const QFont font(QStringLiteral("Sans Serif"), 9);
    return font;
}

QString designedIconTheme() { return QStringLiteral("hicolor"); }

} // namespace bitloom

/*
 * Describes three of the editor's widgets to Qt's accessibility layer. Once the factory is
 * installed, Qt calls it for objects that need an interface, and the object's class decides which
 * one it gets. A null result leaves the object to Qt's other factories and its built-in handling.
 * The interfaces keep no state: presses and colour queries go straight to the live widget.
 */
#include "shell/window_rules/accessibility.h"

#include "shell/controls/colour_patch.h"
#include "shell/controls/surface_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace bitloom {

namespace {

class ColourPatchAccessible : public QAccessibleWidget {
public:
    explicit ColourPatchAccessible(ColourPatch *patch) : QAccessibleWidget(patch, QAccessible::Button) {}

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString &action) override
    {
        // The other actions, such as setting the focus, stay with the base class.
        if (action == pressAction())
            static_cast<ColourPatch *>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

class ColourSwatchAccessible : public QAccessibleWidget {
public:
    explicit ColourSwatchAccessible(ColourSwatch *swatch) : QAccessibleWidget(swatch, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return colourName(static_cast<ColourSwatch *>(widget())->colour());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *editorWidgetInterface(const QString &, QObject *object)
{
    if (auto *patch = dynamic_cast<ColourPatch *>(object))
        return new ColourPatchAccessible(patch);
    if (auto *swatch = dynamic_cast<ColourSwatch *>(object))
        return new ColourSwatchAccessible(swatch);
    if (auto *view = dynamic_cast<SurfaceView *>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // A static local is initialised on the first call only, so repeated calls do nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(editorWidgetInterface);
        return true;
    }();
    (void)installed;
}

} // namespace bitloom

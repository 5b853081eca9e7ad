/*
 * Checks what assistive technologies are told about the editor's window, by asking Qt's
 * accessibility interfaces for roles, names, descriptions, values and states, and by working
 * controls through their accessible actions. Widgets are found by object name and turned into
 * interfaces by one helper, so a renamed object fails its test. Each test function builds an
 * Editor of its own, so no picture, colour or tool carries over from one test or data row to the
 * next. Within a test the steps do build on each other, and their order matters.
 */
#include "support/window_mouse.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

using namespace bitloom;
using test::Editor;

// Test data columns hold their values as QVariant, so the role has to be known to the meta-type
// system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// A null object gives a null interface, so a failed lookup can be passed straight in and checked
// once by the caller. Qt caches the interfaces and keeps ownership: callers must not delete them.
QAccessibleInterface *interfaceOf(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// Names come in child order, which lets a comparison check order as well as wording. A null parent
// gives an empty list, so the test fails on the comparison instead of crashing.
QStringList childNames(QAccessibleInterface *parent)
{
    QStringList names;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // What a screen reader is told about each control right after start.
    void controls_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("more"); // the description, or for the swatch its value
        // clang-format off
        QTest::newRow("Pen") << "Pen" << QAccessible::CheckBox << "Pen" << "Pen"; // the tool tip
        QTest::newRow("Fill") << "Fill" << QAccessible::CheckBox << "Fill" << "Fill";
        QTest::newRow("PiirtoWhite") << "PiirtoWhite" << QAccessible::Button << "White" << "";
        QTest::newRow("PiirtoBlack") << "PiirtoBlack" << QAccessible::Button << "Black" << "";
        // The colour stands both in the name and in the value; controls() compares the last column
        // with the value for this row alone.
        QTest::newRow("ColorPaneeli") << "ColorPaneeli" << QAccessible::StaticText << "Current color: Black" << "Black";
        QTest::newRow("PiirtoColor") << "PiirtoColor" << QAccessible::Grouping << "Color" << "";
        QTest::newRow("Tiedot") << "Tiedot" << QAccessible::Grouping << "Size" << "";
        QTest::newRow("Leveys") << "Leveys" << QAccessible::EditableText << "Width" << "1 to 96";
        QTest::newRow("Korkeus") << "Korkeus" << QAccessible::EditableText << "Height" << "1 to 80";
        QTest::newRow("OKButton") << "OKButton" << QAccessible::Button << "OK" << "";
        // Before a size is applied the description says so; followsTheWindow() checks the text
        // that replaces it.
        QTest::newRow("Boxi") << "Boxi" << QAccessible::Graphic << "Image" << "No size chosen yet";
        QTest::newRow("PikkuBoxi") << "PikkuBoxi" << QAccessible::Graphic << "Preview" << "No size chosen yet";
        QTest::newRow("SizeLabel") << "SizeLabel" << QAccessible::StaticText << "1 x 1" << "";
        QTest::newRow("ZoomLabel") << "ZoomLabel" << QAccessible::StaticText << "Zoom: 600%" << "";
        // The leading space belongs to the label's text and is compared too.
        QTest::newRow("WidthLabel") << "WidthLabel" << QAccessible::StaticText << " Width:" << "";
        QTest::newRow("Label1") << "Label1" << QAccessible::StaticText << "max. 96" << "";
        QTest::newRow("StatusPanel0") << "StatusPanel0" << QAccessible::StaticText << "X:      Y:" << "";
        QTest::newRow("StatusPanel1") << "StatusPanel1" << QAccessible::StaticText << "" << "";
        QTest::newRow("MainMenu1") << "MainMenu1" << QAccessible::MenuBar << "" << "";
        // clang-format on
    }

    void controls()
    {
        QFETCH(QString, object);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, more);
        Editor editor;
        // Searching for a plain QObject finds the control whatever its widget class; a name that
        // is not found ends as null and stops at the check below.
        QAccessibleInterface *control = interfaceOf(editor.form->findChild<QObject *>(object));
        QVERIFY(control && control->isValid());
        QCOMPARE(control->role(), role);
        QCOMPARE(control->text(QAccessible::Name), name);
        if (object == QLatin1String("ColorPaneeli"))
            QCOMPARE(control->text(QAccessible::Value), more);
        else
            QCOMPARE(control->text(QAccessible::Description), more);
    }

    void menus()
    {
        Editor editor;
        QCOMPARE(childNames(interfaceOf(editor.find<QMenuBar>("MainMenu1"))), (QStringList{"File", "Edit", "Info"}));
        // The empty name is the separator before Exit, which counts as a child of the menu.
        QCOMPARE(childNames(interfaceOf(editor.find<QMenu>("Demo1"))),
                 (QStringList{"New", "Save", "Save As", "", "Exit"}));
        QCOMPARE(childNames(interfaceOf(editor.find<QMenu>("Editti"))), QStringList{"Undo"});
        QCOMPARE(childNames(interfaceOf(editor.find<QMenu>("Info1"))), QStringList{"About Bitloom"});
    }

    // Names and descriptions follow what the window shows.
    void followsTheWindow()
    {
        Editor editor;
        editor.applySize(QStringLiteral("24"), QStringLiteral("16"));
        QCOMPARE(interfaceOf(editor.find<QWidget>("Boxi"))->text(QAccessible::Description),
                 QStringLiteral("24 x 16 pixels"));
        QCOMPARE(interfaceOf(editor.find<QWidget>("PikkuBoxi"))->text(QAccessible::Description),
                 QStringLiteral("24 x 16 pixels"));

        // Pressing the white patch through its accessible action picks white, which the
        // swatch's name tells (the AT-SPI test sees the change announced).
        QAccessibleInterface *white = interfaceOf(editor.find<QWidget>("PiirtoWhite"));
        QAccessibleActionInterface *actions = white->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(editor.form->currentColour(), clWhite);
        QAccessibleInterface *swatch = interfaceOf(editor.find<QWidget>("ColorPaneeli"));
        QCOMPARE(swatch->text(QAccessible::Name), QStringLiteral("Current color: White"));
        QCOMPARE(swatch->text(QAccessible::Value), QStringLiteral("White"));

        editor.mouse.clickWidget(editor.find<QWidget>("Pen"));
        // At 6 screen pixels to an image pixel, (3, 3) is the middle of pixel (0, 0). The pen must
        // be down first for the click to change the image.
        editor.mouse.click(Qt::RightButton, QPoint(3, 3));
        QCOMPARE(interfaceOf(editor.find<QWidget>("StatusPanel1"))->text(QAccessible::Name),
                 QStringLiteral("Modified"));

        // After New the size entries are in use again; the patch cannot be pressed while
        // the drawing controls are off.
        editor.dialogs->promptAnswers.push_back(SaveChangesAnswer::No);
        // The answer has to be queued before this: the image is modified by now, so New asks about
        // saving.
        editor.trigger("New");
        interfaceOf(editor.find<QWidget>("PiirtoBlack"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // White was picked earlier, so a press that got through to the black patch would show here
        // as black.
        QCOMPARE(editor.form->currentColour(), clWhite);
    }

    // However a tool is switched, the same handlers run: at most one tool is down, and the
    // drawing follows the one that is.
    void toolsSwitchAlikeEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("mouse click") << "mouse click";
        QTest::newRow("toggle action") << "toggle action";
        QTest::newRow("press action") << "press action";
        QTest::newRow("toggle()") << "toggle()";
    }

    void toolsSwitchAlikeEveryWay()
    {
        QFETCH(QString, way);
        Editor editor;
        editor.applySize(QStringLiteral("6"), QStringLiteral("2"));
        auto *pen = editor.find<QToolButton>("Pen");
        auto *fill = editor.find<QToolButton>("Fill");
        // QVERIFY returns without a value when it fails, so this lambda must return nothing.
        auto switchTool = [&](QToolButton *button) {
            if (way == QLatin1String("mouse click"))
                editor.mouse.clickWidget(button);
            else if (way == QLatin1String("toggle()"))
                button->toggle();
            else {
                QAccessibleActionInterface *actions = interfaceOf(button)->actionInterface();
                QVERIFY(actions);
                actions->doAction(way == QLatin1String("toggle action") ? QAccessibleActionInterface::toggleAction()
                                                                        : QAccessibleActionInterface::pressAction());
            }
        };
        // The tools that are down, as drawn and as told to assistive technologies.
        auto down = [&] {
            // One list carries both checks: a button whose accessible state disagrees with
            // isChecked() adds an extra entry, such as "Pen told otherwise", and the comparison
            // with the expected names fails.
            QStringList names;
            for (QToolButton *button : {pen, fill}) {
                if (button->isChecked())
                    names << button->objectName();
                if (bool(interfaceOf(button)->state().checked) != button->isChecked())
                    names << QStringLiteral("%1 told otherwise").arg(button->objectName());
            }
            return names;
        };

        // Fill goes down first so that switching to the pen has a tool to raise; only the pen's
        // button is operated for that.
        switchTool(fill);
        QCOMPARE(down(), QStringList{"Fill"});
        switchTool(pen);
        QCOMPARE(down(), QStringList{"Pen"});
        // The pen draws a line along the top row; a fill would have blackened both rows.
        editor.mouse.drag(Qt::LeftButton, {QPoint(1, 1), QPoint(34, 1)});
        // With 6 screen pixels to an image pixel, x from 1 to 34 covers columns 0 to 5, and y = 1
        // lies in row 0.
        QCOMPARE(test::imageRows(editor.form->document().Boxi, 6, 2), (QStringList{"######", "......"}));

        switchTool(fill);
        QCOMPARE(down(), QStringList{"Fill"});
        // y = 7 falls in row 1 (7 / 6 = 1), the row the pen left empty; the fill blackens all of
        // it.
        editor.mouse.click(Qt::LeftButton, QPoint(1, 7));
        QCOMPARE(test::imageRows(editor.form->document().Boxi, 6, 2), (QStringList{"######", "######"}));

        // Switching the tool that is down raises it: nothing is drawn then.
        switchTool(fill);
        QCOMPARE(down(), QStringList{});
        editor.mouse.click(Qt::RightButton, QPoint(1, 7));
        QCOMPARE(test::imageRows(editor.form->document().Boxi, 6, 2), (QStringList{"######", "######"}));
    }

    void aboutBoxTexts()
    {
        Editor editor;
        QWidget *box = editor.find<QWidget>("AboutBox");
        QVERIFY(box);
        // The box has not been shown here, and Qt normally polishes a widget only when it is first
        // shown.
        box->ensurePolished();
        const QList<QPair<const char *, QString>> texts{{"ProductName", "Bitloom"},
                                                        {"Version", "Version 1.01"},
                                                        {"Copyright", "\u00a9 2026 Bitloom developers"},
                                                        {"www", "Free software, MIT License"},
                                                        {"ProgramIcon", "Bitloom icon"},
                                                        {"OKButton", "OK"}};
        for (const auto &[name, text] : texts) {
            // The search starts at the box, not the form, so that OKButton can only be the box's
            // own button.
            QAccessibleInterface *control = interfaceOf(box->findChild<QObject *>(QLatin1String(name)));
            // The object's name is the failure message, since the loop would otherwise not tell
            // which entry was missing.
            QVERIFY2(control, name);
            QCOMPARE(control->text(QAccessible::Name), text);
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

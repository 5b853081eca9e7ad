// The colours, font and style the window was designed with: every text legible on what it is
// drawn on, every widget of the window with those colours, and all of it kept when a desktop
// theme asks for something else while the program runs.
#include "shell/controls/colour_patch.h"
#include "shell/dialogs/dialogs.h"
#include "shell/dialogs/file_kind_icon_provider.h"
#include "shell/dialogs/save_file_dialog.h"
#include "shell/app/application.h"
#include "shell/look/application_style.h"
#include "shell/look/built_in_icons.h"
#include "shell/look/designed_look.h"
#include "shell/look/look_keeper.h"
#include "shell/window/main_form.h"
#include "support/scripted_dialogs.h"
#include "support/watchdog.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace bitloom;

namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(QColor colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(QColor text, QColor background)
{
    // A translucent text is seen mixed with what is behind it.
    if (text.alpha() < 255) {
        const double a = text.alphaF();
        text = QColor::fromRgbF(float(text.redF() * a + background.redF() * (1 - a)),
                                float(text.greenF() * a + background.greenF() * (1 - a)),
                                float(text.blueF() * a + background.blueF() * (1 - a)));
    }
    const double lighter = std::max(luminance(text), luminance(background));
    const double darker = std::min(luminance(text), luminance(background));
    return (lighter + 0.05) / (darker + 0.05);
}

QPalette darkPalette()
{
    QPalette dark(QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::ToolTipBase, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::ToolTipText, QColor(0xf0, 0xf0, 0xf0));
    return dark;
}

// The first colour in which two palettes differ, or nothing.
QString firstDifference(const QPalette &actual, const QPalette &expected)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (role != QPalette::NoRole && actual.brush(g, r) != expected.brush(g, r))
                return QStringLiteral("group %1 role %2: %3, not %4")
                    .arg(group)
                    .arg(role)
                    .arg(actual.color(g, r).name(QColor::HexArgb), expected.color(g, r).name(QColor::HexArgb));
        }
    return {};
}

QByteArray groupName(QPalette::ColorGroup group)
{
    return group == QPalette::Active ? "active" : group == QPalette::Inactive ? "inactive" : "disabled";
}

// A style as Breeze is to this window: its taller menu bar raises the window's minimum height
// (through the window's layout, 7 pixels), the menu bar gets colours of its own and the menus
// become translucent; unpolishing the widgets undoes none of it.
class LingeringStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->menuWidget()) {
            window->menuWidget()->setPalette(darkPalette());
            window->setMinimumHeight(window->height() + 7);
        }
        if (qobject_cast<QMenu *>(widget))
            widget->setAttribute(Qt::WA_TranslucentBackground);
    }
};

} // namespace

class TestDesignedLook : public QObject {
    Q_OBJECT

private:
    QPalette m_desktopPalette;
    QString m_desktopStyle;

private slots:
    void initTestCase()
    {
        m_desktopPalette = QApplication::palette();
        m_desktopStyle = QApplication::style()->name();
        configureApplication(*qApp);
    }

    // Run under a desktop theme (tests/support/with_desktop_theme.sh), the theme did ask for
    // something else before the program set its own look; so the other checks here were made
    // against it.
    void desktopAskedForAnotherLook()
    {
        const QString asks = qEnvironmentVariable("BITLOOM_DESKTOP_ASKS");
        if (asks.isEmpty())
            QSKIP("no desktop theme in this run");
        if (asks == QLatin1String("dark-palette")) {
            QVERIFY2(luminance(m_desktopPalette.color(QPalette::Window)) <
                         luminance(m_desktopPalette.color(QPalette::WindowText)),
                     qPrintable(QStringLiteral("the theme's window colour is %1, its text %2")
                                    .arg(m_desktopPalette.color(QPalette::Window).name(),
                                         m_desktopPalette.color(QPalette::WindowText).name())));
        } else {
            QCOMPARE(QStringLiteral("style:") + m_desktopStyle, asks);
        }
    }

    // Each text the window and its dialogs show, against what it is drawn on: enabled text,
    // selected text included (the selected entry text, the highlighted menu item, the selected
    // file), at least 4.5:1. Disabled text has no contrast rule in WCAG; it must still show, and
    // show as off: at least 1.5:1 against its background, and as far from the enabled text, or
    // where it keeps the enabled colour (white when selected) its background as far from the
    // enabled background. Fusion's own disabled grey on its window is 1.62:1, the smallest step
    // its design shows; 1.5 keeps it and fails a colour a few shades from its background.
    void textContrast_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("enabledBackground");
        const QPalette &palette = designedPalette();
        struct Pair {
            const char *name;
            QPalette::ColorRole text;
            QPalette::ColorRole background;
        };
        const Pair pairs[] = {
            {"window text (menus, dialogs)", QPalette::WindowText, QPalette::Window},
            {"entry text", QPalette::Text, QPalette::Base},
            {"button text", QPalette::ButtonText, QPalette::Button},
            {"tool tip", QPalette::ToolTipText, QPalette::ToolTipBase},
            {"selected item", QPalette::HighlightedText, QPalette::Highlight},
        };
        const QColor silver(0xc0, 0xc0, 0xc0);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const Pair &pair : pairs)
                // A tool tip shows enabled, also for a control that is off.
                if (group != QPalette::Disabled || pair.text != QPalette::ToolTipText)
                    QTest::newRow(groupName(group) + ' ' + pair.name)
                        << int(group) << int(pair.text) << palette.color(group, pair.background)
                        << palette.color(QPalette::Active, pair.background);
            // The main window's labels, group captions and status bar stand on its silver; none
            // of them is ever disabled.
            if (group != QPalette::Disabled)
                QTest::newRow(groupName(group) + " main window text on silver")
                    << int(group) << int(QPalette::WindowText) << silver << silver;
        }
    }

    void textContrast()
    {
        QFETCH(int, group);
        QFETCH(int, text);
        QFETCH(QColor, background);
        QFETCH(QColor, enabledBackground);
        const QPalette &palette = designedPalette();
        const QColor colour = palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(text));
        const double ratio = contrast(colour, background);
        const QString shown =
            QStringLiteral("%1 on %2: %3:1").arg(colour.name(), background.name()).arg(ratio, 0, 'f', 2);
        if (group != QPalette::Disabled) {
            QVERIFY2(ratio >= 4.5, qPrintable(shown));
            return;
        }
        const double floor = 1.5;
        QVERIFY2(ratio >= floor, qPrintable(shown));
        const QColor enabled = palette.color(QPalette::Active, QPalette::ColorRole(text));
        const double fromEnabled =
            enabled == colour ? contrast(background, enabledBackground) : contrast(colour, enabled);
        QVERIFY2(fromEnabled >= floor, qPrintable(shown + QStringLiteral(", %1:1 from enabled %2 on %3")
                                                              .arg(fromEnabled, 0, 'f', 2)
                                                              .arg(enabled.name(), enabledBackground.name())));
    }

    // Every role of every group is the design's own, so that nothing of a desktop's palette can
    // fill a gap.
    void everyRoleIsSet()
    {
        const QPalette &palette = designedPalette();
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                if (role != QPalette::NoRole)
                    QVERIFY2(palette.isBrushSet(QPalette::ColorGroup(group), QPalette::ColorRole(role)),
                             qPrintable(QStringLiteral("group %1 role %2").arg(group).arg(role)));
    }

    void applicationTakesTheDesign()
    {
        QCOMPARE(firstDifference(QApplication::palette(), designedPalette()), QString());
        QCOMPARE(firstDifference(QToolTip::palette(), designedPalette()), QString());
        QCOMPARE(QApplication::font(), designedFont());
        QCOMPARE(baseStyleName(), QStringLiteral("fusion"));
        QCOMPARE(QIcon::themeName(), designedIconTheme());
    }

    // The widgets of the window, its menus and its About box draw with the design's colours.
    void widgetsDrawWithTheDesign_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("background");
        QTest::addColumn<QColor>("backgroundColour");
        const QPalette &palette = designedPalette();
        const QColor silver(0xc0, 0xc0, 0xc0);
        const auto row = [&](const char *name, QPalette::ColorRole text, QPalette::ColorRole background,
                             QColor colour) {
            QTest::newRow(name) << QString::fromLatin1(name) << int(text) << int(background) << colour;
        };
        row("ZoomLabel", QPalette::WindowText, QPalette::Window, silver);
        row("SizeLabel", QPalette::WindowText, QPalette::Window, silver);
        row("WidthLabel", QPalette::WindowText, QPalette::Window, silver);
        row("Label1", QPalette::WindowText, QPalette::Window, silver);
        row("Tiedot", QPalette::WindowText, QPalette::Window, silver);
        row("PiirtoColor", QPalette::WindowText, QPalette::Window, silver);
        row("StatusPanel0", QPalette::WindowText, QPalette::Window, silver);
        row("MainMenu1", QPalette::ButtonText, QPalette::Button, palette.color(QPalette::Button));
        row("Leveys", QPalette::Text, QPalette::Base, palette.color(QPalette::Base));
        row("OKButton", QPalette::ButtonText, QPalette::Button, palette.color(QPalette::Button));
        row("menu File", QPalette::WindowText, QPalette::Window, palette.color(QPalette::Window));
        row("ProductName", QPalette::WindowText, QPalette::Window, palette.color(QPalette::Window));
        row("AboutBox", QPalette::ButtonText, QPalette::Button, palette.color(QPalette::Button));
    }

    void widgetsDrawWithTheDesign()
    {
        QFETCH(QString, name);
        QFETCH(int, text);
        QFETCH(int, background);
        QFETCH(QColor, backgroundColour);
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        QWidget *widget = nullptr;
        if (name == QLatin1String("menu File"))
            widget = form.menuBar()->actions().first()->menu();
        else
            widget = form.findChild<QWidget *>(name);
        QVERIFY(widget);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QPalette palette = widget->palette();
            QCOMPARE(palette.color(group, QPalette::ColorRole(background)), backgroundColour);
            QCOMPARE(palette.color(group, QPalette::ColorRole(text)),
                     designedPalette().color(group, QPalette::ColorRole(text)));
        }
    }

    // What a desktop theme does while the program runs: a new application palette or font (qt6ct
    // when its settings change; a platform theme's colour scheme on older Qt), a changed theme,
    // which makes Qt take the theme's tool-tip palette again, and a style of its own (KDE, when
    // the user picks another widget style).
    void paletteSetLaterIsUndone()
    {
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *entry = form.findChild<QLineEdit *>(QStringLiteral("Leveys"));
        QVERIFY(entry);
        QApplication::setPalette(darkPalette());
        // Qt posts the change to the windows, so it is undone in the next turn of the event loop.
        QTRY_COMPARE(firstDifference(QApplication::palette(), designedPalette()), QString());
        QCOMPARE(QApplication::palette().resolveMask(), designedPalette().resolveMask());
        QCOMPARE(entry->palette().color(QPalette::Base), designedPalette().color(QPalette::Base));
        QCOMPARE(form.palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(0xc0, 0xc0, 0xc0));
    }

    // A palette a theme gives a single widget class, at start or later, is the design's too.
    void classPaletteSetLaterIsTheDesign()
    {
        QApplication::setPalette(darkPalette(), "QMenu");
        QMenu menu;
        QCOMPARE(firstDifference(menu.palette(), designedPalette()), QString());
    }

    void fontSetLaterIsUndone()
    {
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
        QTRY_COMPARE(QApplication::font(), designedFont());
        QMenu menu;
        QCOMPARE(menu.font(), designedFont());
    }

    void toolTipPaletteAfterAThemeChange()
    {
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QToolTip::setPalette(darkPalette()); // what Qt does with the theme's tool-tip palette
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(form.windowHandle(), &themeChange);
        QTRY_COMPARE(QToolTip::palette(), designedPalette());
    }

    // The standard icons of the message boxes and the save dialog are Qt's own images: with no
    // desktop theme, plain Fusion's pixels in every size, mode and state; under a theme, no icon
    // of the theme's (which carries its name), such as KDE's Breeze icons that Qt 6.8 asks the
    // platform theme for.
    void dialogIconsAreQtsOwn_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("icon");
        // clang-format off
        QTest::newRow("information") << QStyle::SP_MessageBoxInformation;
        QTest::newRow("warning") << QStyle::SP_MessageBoxWarning;
        QTest::newRow("critical") << QStyle::SP_MessageBoxCritical;
        QTest::newRow("question") << QStyle::SP_MessageBoxQuestion;
        QTest::newRow("back") << QStyle::SP_ArrowBack;
        QTest::newRow("forward") << QStyle::SP_ArrowForward;
        QTest::newRow("parent folder") << QStyle::SP_FileDialogToParent;
        QTest::newRow("new folder") << QStyle::SP_FileDialogNewFolder;
        QTest::newRow("list view") << QStyle::SP_FileDialogListView;
        QTest::newRow("detail view") << QStyle::SP_FileDialogDetailedView;
        QTest::newRow("folder") << QStyle::SP_DirIcon;
        QTest::newRow("folder link") << QStyle::SP_DirLinkIcon;
        QTest::newRow("file") << QStyle::SP_FileIcon;
        QTest::newRow("file link") << QStyle::SP_FileLinkIcon;
        QTest::newRow("computer") << QStyle::SP_ComputerIcon;
        QTest::newRow("hard drive") << QStyle::SP_DriveHDIcon;
        QTest::newRow("trash") << QStyle::SP_TrashIcon;
        QTest::newRow("save button") << QStyle::SP_DialogSaveButton;
        QTest::newRow("cancel button") << QStyle::SP_DialogCancelButton;
        QTest::newRow("yes button") << QStyle::SP_DialogYesButton;
        QTest::newRow("no button") << QStyle::SP_DialogNoButton;
        QTest::newRow("ok button") << QStyle::SP_DialogOkButton;
        // clang-format on
    }

    void dialogIconsAreQtsOwn()
    {
        QFETCH(QStyle::StandardPixmap, icon);
        const QIcon ours = QApplication::style()->standardIcon(icon);
        QVERIFY(!ours.isNull());
        QVERIFY2(ours.name().isEmpty(), qPrintable(QStringLiteral("the theme's icon %1").arg(ours.name())));
        if (!qEnvironmentVariable("BITLOOM_DESKTOP_ASKS").isEmpty())
            return;
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        const QIcon plain = fusion->standardIcon(icon);
        if (!plain.name().isEmpty())
            QSKIP(
                qPrintable(QStringLiteral("the hicolor icon theme here has an icon %1 of its own").arg(plain.name())));
        for (const int size : {16, 22, 32, 48, 128})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                for (const QIcon::State state : {QIcon::Off, QIcon::On})
                    QVERIFY2(ours.pixmap(size, mode, state).toImage() == plain.pixmap(size, mode, state).toImage(),
                             qPrintable(QStringLiteral("size %1, mode %2, state %3").arg(size).arg(mode).arg(state)));
        // What is shown where a theme has an icon of its own: Qt's image, in the sizes Qt has
        // it in and the dialogs draw it at.
        const QIcon builtIn = builtInStandardIcon(icon, Qt::LeftToRight);
        if (builtIn.isNull())
            QSKIP("this Qt has no image of this icon: where a theme has one, the theme's is shown");
        for (const QIcon::State state : {QIcon::Off, QIcon::On})
            for (const QSize &size : plain.availableSizes(QIcon::Normal, state))
                if (size.width() <= 32)
                    QVERIFY2(builtIn.pixmap(size, QIcon::Normal, state).toImage() ==
                                 plain.pixmap(size, QIcon::Normal, state).toImage(),
                             qPrintable(QStringLiteral("Qt's image, size %1, state %2").arg(size.width()).arg(state)));
    }

    // The save dialog's buttons show their icons, as they do with no desktop theme on X11 (Qt's
    // offscreen platform, which no user sees, shows none).
    void dialogButtonsShowTheirIcons()
    {
        FileKindIconProvider icons;
        SaveFileDialog dialog(nullptr, QString(), icons);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto *box = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(box);
        const QList<QAbstractButton *> buttons = box->buttons();
        QCOMPARE(buttons.size(), 2);
        for (QAbstractButton *button : buttons) {
            // Painted as shown, and once more without its icon: the icon is what differs.
            const QImage shown = button->grab().toImage();
            const QIcon icon = button->icon();
            button->setIcon(QIcon());
            const QImage plain = button->grab().toImage();
            button->setIcon(icon);
            QVERIFY2(shown != plain, qPrintable(button->text() + QStringLiteral(": no icon painted")));
        }
        if (!qEnvironmentVariable("BITLOOM_DESKTOP_ASKS").isEmpty() || QGuiApplication::platformName() != "xcb")
            return;
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        QCOMPARE(fusion->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 1);
    }

    // A style set while the program runs (KDE's platform theme, when the user picks another
    // widget style) is replaced by the designed one, and what it did to the widgets is undone.
    void styleSetLaterIsUndone_data()
    {
        QTest::addColumn<bool>("lingering");
        QTest::newRow("Windows") << false;
        QTest::newRow("a style that leaves its marks, as Breeze") << true;
    }

    void styleSetLaterIsUndone()
    {
        QFETCH(bool, lingering);
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QSize windowSize = form.size();
        const QImage menuBar = form.menuBar()->grab().toImage();
        const QList<QMenu *> menus = form.menuBar()->findChildren<QMenu *>();
        QVERIFY(!menus.isEmpty());
        QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
        QApplication::setStyle(lingering ? new LingeringStyle(style) : style);
        QTRY_VERIFY(applicationStyleIsInstalled());
        QCOMPARE(baseStyleName(), QStringLiteral("fusion"));
        QCOMPARE(firstDifference(QApplication::palette(), designedPalette()), QString());
        QCOMPARE(QApplication::font(), designedFont());
        QTRY_COMPARE(form.size(), windowSize);
        QVERIFY(!form.menuBar()->testAttribute(Qt::WA_SetPalette));
        QCOMPARE(form.menuBar()->grab().toImage(), menuBar);
        for (const QMenu *menu : menus)
            QVERIFY2(!menu->testAttribute(Qt::WA_TranslucentBackground), qPrintable(menu->title()));
    }

    // A message box open while a style is set (KDE's platform theme, when the user picks Breeze)
    // looks afterwards as it did before: the same picture (the keyboard on the same button), the
    // same default button.
    void dialogsOpenDuringAStyleChange_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("style"); // what the desktop sets
        for (const QString &style : {QStringLiteral("Breeze"), QStringLiteral("Windows")}) {
            QTest::addRow("the replace question, whose default is its second button, %s", qPrintable(style))
                << QStringLiteral("replace") << style;
            QTest::addRow("the save prompt, %s", qPrintable(style)) << QStringLiteral("save prompt") << style;
            QTest::addRow("the error box, %s", qPrintable(style)) << QStringLiteral("error") << style;
        }
    }

    void dialogsOpenDuringAStyleChange()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, style);
        const test::Watchdog watchdog(std::chrono::seconds(20), std::chrono::seconds(60));
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            QSKIP("this style is not installed here (Breeze: Debian package kde-style-breeze, for Qt 6)");
        // The main window passes the change on, as in the program.
        TMainForm window(std::make_unique<test::ScriptedDialogs>());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage before;
        QImage after;
        QString defaultBefore;
        QString defaultAfter;
        bool shown = false;
        bool pointerOff = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = QTest::qWaitForWindowExposed(box);
            // The pointer off the box, or a button under it draws hovered in one picture only.
            QCursor::setPos(box->screen()->geometry().bottomRight());
            const QList<QAbstractButton *> buttons = box->buttons();
            pointerOff = QTest::qWaitFor([&buttons] {
                return std::none_of(buttons.begin(), buttons.end(), [](QAbstractButton *b) { return b->underMouse(); });
            });
            QTest::qWait(50);
            before = box->grab().toImage();
            defaultBefore = box->defaultButton() ? box->defaultButton()->text() : QString();
            QApplication::setStyle(QStyleFactory::create(style));
            // Closed in any case, or the test would wait in the dialog for ever.
            if (!QTest::qWaitFor([] { return applicationStyleIsInstalled(); }))
                qWarning("the designed style did not come back");
            QTest::qWait(50);
            after = box->grab().toImage();
            defaultAfter = box->defaultButton() ? box->defaultButton()->text() : QString();
            box->reject();
        });
        QtDialogs dialogs;
        if (dialog == QStringLiteral("replace"))
            dialogs.askReplace(&window, QStringLiteral("/tmp/picture.wbmp"));
        else if (dialog == QStringLiteral("save prompt"))
            dialogs.askSaveChanges(&window, QPoint(-1, -1));
        else
            dialogs.showError(&window, QStringLiteral("The file could not be written."));
        QVERIFY2(shown, "the dialog was not shown");
        QVERIFY2(pointerOff, "the pointer stayed on a button of the box");
        QVERIFY(applicationStyleIsInstalled());
        QVERIFY(!before.isNull());
        QCOMPARE(defaultAfter, defaultBefore);
        QCOMPARE(after, before);
    }

    // The drawing colour picked while another style is the application's (between a desktop
    // setting its style and the designed one coming back) is the colour the swatch shows
    // afterwards, and the one its name tells.
    void colourPickedDuringAStyleChangeIsShown_data()
    {
        QTest::addColumn<bool>("lingering");
        QTest::newRow("Windows") << false;
        QTest::newRow("a style that leaves its marks, as Breeze") << true;
    }

    void colourPickedDuringAStyleChangeIsShown()
    {
        QFETCH(bool, lingering);
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *ok = form.findChild<QPushButton *>(QStringLiteral("OKButton"));
        auto *white = dynamic_cast<ColourPatch *>(form.findChild<QWidget *>(QStringLiteral("PiirtoWhite")));
        auto *swatch = dynamic_cast<ColourSwatch *>(form.findChild<QWidget *>(QStringLiteral("ColorPaneeli")));
        QVERIFY(ok && white && swatch);
        ok->click();
        QCOMPARE(swatch->accessibleName(), QStringLiteral("Current color: Black"));
        QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
        QApplication::setStyle(lingering ? new LingeringStyle(style) : style);
        white->click();
        QTRY_COMPARE(baseStyleName(), QStringLiteral("fusion"));
        QCoreApplication::processEvents();
        QCOMPARE(swatch->accessibleName(), QStringLiteral("Current color: White"));
        const QImage shown = swatch->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::white));
    }
};

QTEST_MAIN(TestDesignedLook)
#include "tst_designed_look.moc"

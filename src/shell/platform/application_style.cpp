#include "shell/platform/application_style.h"

#include "shell/controls/png_icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <cstring>

#include <array>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <vector>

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

struct BuiltInImages {
    QStyle::StandardPixmap icon;
    const char *off; // the images' name in Qt's resources
    const char *on = nullptr; // the open folder's, for the state On
};

// The standard icons of the message boxes and the save dialog, by the names of Qt's own
// images of them.
constexpr BuiltInImages BuiltInIcons[] = {
    {QStyle::SP_MessageBoxInformation, "information"},
    {QStyle::SP_MessageBoxWarning, "warning"},
    {QStyle::SP_MessageBoxCritical, "critical"},
    {QStyle::SP_MessageBoxQuestion, "question"},
    {QStyle::SP_FileDialogToParent, "up"},
    {QStyle::SP_FileDialogNewFolder, "newdirectory"},
    {QStyle::SP_FileDialogListView, "viewlist"},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed"},
    {QStyle::SP_DirIcon, "dirclosed", "diropen"},
    {QStyle::SP_DirClosedIcon, "dirclosed"},
    {QStyle::SP_DirOpenIcon, "diropen"},
    {QStyle::SP_DirLinkIcon, "dirlink"},
    {QStyle::SP_FileIcon, "file"},
    {QStyle::SP_FileLinkIcon, "filelink"},
    {QStyle::SP_ComputerIcon, "computer"},
    {QStyle::SP_DesktopIcon, "desktop"},
    {QStyle::SP_TrashIcon, "trash"},
    {QStyle::SP_DriveHDIcon, "harddrive"},
    {QStyle::SP_DriveNetIcon, "networkdrive"},
    {QStyle::SP_DriveCDIcon, "cdr"},
    {QStyle::SP_DriveDVDIcon, "dvd"},
    {QStyle::SP_DriveFDIcon, "floppy"},
    {QStyle::SP_ArrowLeft, "left"},
    {QStyle::SP_ArrowRight, "right"},
    {QStyle::SP_ArrowUp, "up"},
    {QStyle::SP_ArrowDown, "down"},
    {QStyle::SP_DialogSaveButton, "standardbutton-save"},
    {QStyle::SP_DialogCancelButton, "standardbutton-cancel"},
    {QStyle::SP_DialogOpenButton, "standardbutton-open"},
    {QStyle::SP_DialogOkButton, "standardbutton-ok"},
    {QStyle::SP_DialogYesButton, "standardbutton-yes"},
    {QStyle::SP_DialogNoButton, "standardbutton-no"},
    {QStyle::SP_DialogCloseButton, "standardbutton-close"},
    {QStyle::SP_DialogApplyButton, "standardbutton-apply"},
    {QStyle::SP_DialogHelpButton, "standardbutton-help"},
};

// The files of one of Qt's images, at each size Qt has it.
QStringList builtInFiles(const QString &name)
{
    QStringList files;
    for (const int size : {16, 32, 128}) {
        const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            files << file;
    }
    return files;
}

// An image's files by its name, or by the name later Qt gives its arrows ("arrow-left").
QStringList builtInFiles(const char *name)
{
    const QStringList files = builtInFiles(QLatin1String(name));
    return files.isEmpty() ? builtInFiles(QStringLiteral("arrow-") + QLatin1String(name)) : files;
}

} // namespace

QIcon builtInStandardIcon(QStyle::StandardPixmap icon, Qt::LayoutDirection direction)
{
    if (icon == QStyle::SP_ArrowBack)
        icon = direction == Qt::RightToLeft ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft;
    else if (icon == QStyle::SP_ArrowForward)
        icon = direction == Qt::RightToLeft ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight;
    for (const BuiltInImages &images : BuiltInIcons) {
        if (images.icon != icon)
            continue;
        const QStringList offFiles = builtInFiles(images.off);
        QIcon result = offFiles.isEmpty() ? QIcon() : pngIcon(offFiles);
        if (result.isNull() || !images.on)
            return result;
        const QIcon open = pngIcon(builtInFiles(images.on));
        for (const QSize &size : open.availableSizes())
            result.addPixmap(open.pixmap(size), QIcon::Normal, QIcon::On);
        return result;
    }
    return QIcon();
}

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

namespace {

// How a widget paints its background. Breeze leaves menus translucent (one that had been open
// before then showed nothing) and windows and dialogs with a styled background. (WA_Hover, which
// Fusion sets and clears itself, is not among them.)
constexpr Qt::WidgetAttribute PaintingAttributes[] = {Qt::WA_TranslucentBackground, Qt::WA_NoSystemBackground,
                                                      Qt::WA_OpaquePaintEvent, Qt::WA_StyledBackground};

// What a style may change on a widget as it polishes it, and leave behind when it unpolishes it.
struct WidgetLook {
    QPointer<QWidget> widget;
    bool ownPalette = false;
    QPalette palette;
    bool ownFont = false;
    QFont font;
    QMargins contentsMargins;
    QSize minimumSize;
    QSize maximumSize;
    QSize windowSize; // of a window only: a child's size is its layout's or its own code's
    bool autoFillBackground = false;
    std::array<bool, std::size(PaintingAttributes)> attributes{}; // in the same order
};

// The widgets as they were when ApplicationStyle was last replaced, until it is back.
std::vector<WidgetLook> &recordedLooks()
{
    static std::vector<WidgetLook> looks;
    return looks;
}

void recordWidgetLooks()
{
    std::vector<WidgetLook> &looks = recordedLooks();
    looks.clear();
    const QWidgetList widgets = QApplication::allWidgets();
    looks.reserve(std::size_t(widgets.size()));
    for (QWidget *widget : widgets) {
        WidgetLook look;
        look.widget = widget;
        look.ownPalette = widget->testAttribute(Qt::WA_SetPalette);
        look.palette = widget->palette();
        look.ownFont = widget->testAttribute(Qt::WA_SetFont);
        look.font = widget->font();
        look.contentsMargins = widget->contentsMargins();
        look.minimumSize = widget->minimumSize();
        look.maximumSize = widget->maximumSize();
        if (widget->isWindow())
            look.windowSize = widget->size();
        look.autoFillBackground = widget->autoFillBackground();
        for (std::size_t i = 0; i < std::size(PaintingAttributes); ++i)
            look.attributes[i] = widget->testAttribute(PaintingAttributes[i]);
        looks.push_back(std::move(look));
    }
}

// Sets back what differs from the record, and only that, so that what no style touched keeps its
// own way (a size limit set by a layout stays the layout's); a palette or a font the widget
// inherited is inherited again.
void putBackWidgetLooks()
{
    std::vector<WidgetLook> looks;
    looks.swap(recordedLooks());
    for (const WidgetLook &look : looks) {
        QWidget *widget = look.widget;
        if (!widget)
            continue;
        if (widget->testAttribute(Qt::WA_SetPalette) != look.ownPalette ||
            (look.ownPalette && widget->palette() != look.palette))
            widget->setPalette(look.ownPalette ? look.palette : QPalette());
        if (widget->testAttribute(Qt::WA_SetFont) != look.ownFont || (look.ownFont && widget->font() != look.font))
            widget->setFont(look.ownFont ? look.font : QFont());
        if (widget->contentsMargins() != look.contentsMargins)
            widget->setContentsMargins(look.contentsMargins);
        if (widget->minimumSize() != look.minimumSize)
            widget->setMinimumSize(look.minimumSize);
        if (widget->maximumSize() != look.maximumSize)
            widget->setMaximumSize(look.maximumSize);
        if (widget->isWindow() && look.windowSize.isValid() && widget->size() != look.windowSize)
            widget->resize(look.windowSize);
        if (widget->autoFillBackground() != look.autoFillBackground)
            widget->setAutoFillBackground(look.autoFillBackground);
        for (std::size_t i = 0; i < std::size(PaintingAttributes); ++i)
            if (widget->testAttribute(PaintingAttributes[i]) != look.attributes[i])
                widget->setAttribute(PaintingAttributes[i], look.attributes[i]);
    }
}

// The style the window's layout was made with and its tests see.
const QString DesignedStyle = QStringLiteral("fusion");

struct StyleChoice {
    bool byUser = false;
    QString userStyle; // the user's style by its key, once Qt has made it
    QPointer<QStyle> installed;
    bool overrideDropped = false;
    QByteArray override; // the desktop's QT_STYLE_OVERRIDE, put back once the application exists
};

StyleChoice &styleChoice()
{
    static StyleChoice choice;
    return choice;
}

} // namespace

void ApplicationStyle::unpolish(QApplication *application)
{
    // Qt unpolishes the application only when another style replaces this one. Nothing may
    // leave here into Qt's setStyle: without memory for the record, nothing is set back.
    try {
        if (!QCoreApplication::closingDown())
            recordWidgetLooks();
    } catch (const std::bad_alloc &) {
        recordedLooks().clear();
    }
    QProxyStyle::unpolish(application);
}

bool commandLineNamesStyle(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] != '-')
            continue;
        if (argument[1] == '-')
            ++argument;
        if (std::strncmp(argument, "-style=", 7) == 0 && argument[7] != '\0')
            return true;
        if (std::strcmp(argument, "-style") == 0 && i + 1 < argc)
            return true;
    }
    return false;
}

void chooseApplicationStyle(int argc, const char *const *argv)
{
    StyleChoice &choice = styleChoice();
    choice.byUser = commandLineNamesStyle(argc, argv);
    if (choice.byUser)
        return;
    // A style a desktop asks for is not used, so Qt is kept from loading it: the override is
    // dropped, and the style set before the application exists keeps Qt from making the
    // platform theme's.
    if (qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE")) {
        choice.overrideDropped = true;
        choice.override = qgetenv("QT_STYLE_OVERRIDE");
        qunsetenv("QT_STYLE_OVERRIDE");
    }
    auto *style = new ApplicationStyle(QStyleFactory::create(DesignedStyle));
    choice.installed = style;
    QApplication::setStyle(style);
}

void putBackStyleOverride()
{
    StyleChoice &choice = styleChoice();
    if (!choice.overrideDropped)
        return;
    qputenv("QT_STYLE_OVERRIDE", choice.override);
    choice.overrideDropped = false;
}

bool applicationStyleIsInstalled()
{
    const QStyle *installed = styleChoice().installed;
    if (!installed)
        return false;
    // Under an application style sheet, Qt's style-sheet style wraps it.
    const QStyle *style = QApplication::style();
    return style == installed || installed->parent() == style;
}

void installApplicationStyle()
{
    if (applicationStyleIsInstalled())
        return;
    StyleChoice &choice = styleChoice();
    QStyle *current = QApplication::style();
    if (choice.byUser && choice.userStyle.isEmpty())
        choice.userStyle = current->name();
    const QString wanted = choice.byUser ? choice.userStyle : DesignedStyle;
    QStyle *base = current->name().compare(wanted, Qt::CaseInsensitive) == 0 ? current : QStyleFactory::create(wanted);
    // The proxy takes its base (and owns it from here on): the application's style itself, when
    // it is the one wanted.
    auto *style = new ApplicationStyle(base ? base : current);
    choice.installed = style;
    QApplication::setStyle(style);
    putBackWidgetLooks();
}

QString baseStyleName()
{
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style->name();
}

} // namespace bitloom

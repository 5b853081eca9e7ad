// What the program's start leaves out: no image plug-in is loaded to show the window, and the
// icons read without them are the ones Qt would have shown. The plug-in checks read this
// process's own memory map, so they come first, before anything else here reads an image.
#include "shell/controls/glyphs.h"
#include "shell/platform/application.h"
#include "shell/platform/application_style.h"
#include "shell/window/main_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

using namespace bitloom;

namespace {

// The image plug-ins mapped into this process.
QStringList loadedImagePlugins()
{
    // The kernel lists one mapping per line with the file's path at its end, so the text after
    // "/imageformats/" (14 characters) is the plug-in's file name.
    QFile maps(QStringLiteral("/proc/self/maps"));
    // A list with a placeholder, not an empty one, so that an unreadable map fails the comparison
    // with QStringList() instead of passing it.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no /proc/self/maps>")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        // A library is mapped in several segments and so has several lines; contains() keeps its
        // name once.
        if (at >= 0 && !plugins.contains(QString::fromLocal8Bit(line.mid(at + 14))))
            plugins << QString::fromLocal8Bit(line.mid(at + 14));
    }
    return plugins;
}

bool imagePluginsInstalled()
{
    const QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
    return !dir.entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty();
}

// Both sides of a comparison go through the same format, because QImage counts images of different
// formats as unequal.
QImage pixels(const QIcon &icon, QSize size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the order matters: once
// guessingAFormatLoadsThePlugins() has loaded plug-ins into the process,
// windowStartsWithoutImagePlugins() could no longer pass.
class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Read before configureApplication(), which puts the application's own style in place;
        // applicationStyleSitsOverQtsChoice() compares this name with baseStyleName().
        m_qtsStyle = QApplication::style()->name();
        configureApplication(*qApp);
    }

    void windowStartsWithoutImagePlugins()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Handles what is still queued after the window is exposed, so that a plug-in loaded by
        // late painting is in the map too.
        QCoreApplication::processEvents();
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    // Shows that the check above sees a plug-in when one is loaded: guessing a file's format
    // asks every plug-in.
    void guessingAFormatLoadsThePlugins()
    {
        // With nothing installed there is nothing to load, and the check would fail for a reason
        // outside the program.
        if (!imagePluginsInstalled())
            QSKIP("no image plug-in installed");
        // The reader is given no format, so format() has to find it from the contents.
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png"));
        QVERIFY(!reader.format().isEmpty());
        QVERIFY(!loadedImagePlugins().isEmpty());
    }

    void okGlyphIsTheSameOnEveryPaint_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("normal") << int(QIcon::Normal);
        QTest::newRow("disabled") << int(QIcon::Disabled);
    }

    // The first paint of the OK button shows the same check mark as every later one.
    void okGlyphIsTheSameOnEveryPaint()
    {
        QFETCH(int, mode);
        const QIcon icon = OkIcon(*QApplication::style());
        const QSize size(16, 16);
        const QImage first = pixels(icon, size, QIcon::Mode(mode));
        // Two null images compare equal, so without this check an icon that draws nothing would
        // pass.
        QVERIFY(!first.isNull());
        QCOMPARE(pixels(icon, size, QIcon::Mode(mode)), first);
    }

    void okButtonPaintsAlike()
    {
        // The form is not shown: grab() renders the button by itself, and the first grab is its
        // first paint.
        TMainForm form;
        auto *ok = form.findChild<QPushButton *>(QStringLiteral("OKButton"));
        QVERIFY(ok);
        const QImage first = ok->grab().toImage();
        QCOMPARE(ok->grab().toImage(), first);
    }

    void extensionArrowIsTheStylesOwn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("rightToLeft");
        for (const QSize size :
             {QSize(8, 5), QSize(16, 10), QSize(16, 16), QSize(32, 20), QSize(12, 12), QSize(64, 64)}) {
            // Names the rows by size, such as "8x5 normal"; six sizes with three variants each
            // give 18 rows.
            const QByteArray name = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::newRow(name + " normal") << size << int(QIcon::Normal) << false;
            QTest::newRow(name + " disabled") << size << int(QIcon::Disabled) << false;
            QTest::newRow(name + " right to left") << size << int(QIcon::Normal) << true;
        }
    }

    void extensionArrowIsTheStylesOwn()
    {
        QFETCH(QSize, size);
        QFETCH(int, mode);
        QFETCH(bool, rightToLeft);
        const std::unique_ptr<QStyle> base(QStyleFactory::create(baseStyleName()));
        QVERIFY(base);
        // A second instance of the same base style, so that the expected icon comes from a style
        // that ApplicationStyle has no hand in.
        ApplicationStyle ours(QStyleFactory::create(baseStyleName()));
        QStyleOption option;
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        const QIcon expected = base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        const QIcon actual = ours.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        // Equal pixels at one requested size would not show that the two icons offer different
        // sizes.
        QCOMPARE(actual.availableSizes(), expected.availableSizes());
        QCOMPARE(pixels(actual, size, QIcon::Mode(mode)), pixels(expected, size, QIcon::Mode(mode)));
    }

    void applicationStyleSitsOverQtsChoice()
    {
        QVERIFY(dynamic_cast<ApplicationStyle *>(QApplication::style()));
        // An empty name would make the comparison below meaningless.
        QVERIFY(!m_qtsStyle.isEmpty());
        QCOMPARE(baseStyleName(), m_qtsStyle);
    }

private:
    QString m_qtsStyle;
};

QTEST_MAIN(TestStartUp)
#include "tst_start_up.moc"

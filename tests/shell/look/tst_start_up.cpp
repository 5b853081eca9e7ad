// What the program's start leaves out: no image plug-in is loaded to show the window, and the
// icons read without them are the ones Qt would have shown. The plug-in checks read this
// process's own memory map, so they come first, before anything else here reads an image.
#include "shell/controls/glyphs.h"
#include "shell/app/application.h"
#include "shell/look/application_style.h"
#include "shell/look/look_keeper.h"
#include "shell/window/main_form.h"

#include <QApplication>
#include <QBuffer>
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
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no /proc/self/maps>")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        if (at >= 0 && !plugins.contains(QString::fromLocal8Bit(line.mid(at + 14))))
            plugins << QString::fromLocal8Bit(line.mid(at + 14));
    }
    return plugins;
}

// Whether any folder Qt loads plug-ins from holds an image plug-in.
bool imagePluginsInstalled()
{
    for (const QString &path : QCoreApplication::libraryPaths()) {
        const QDir dir(path + QStringLiteral("/imageformats"));
        if (!dir.entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

QImage pixels(const QIcon &icon, QSize size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_qtsStyle = QApplication::style()->name();
        configureApplication(*qApp);
    }

    void windowStartsWithoutImagePlugins()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    // Shows that the check above sees a plug-in when one is loaded. Guessing the format of data
    // with no name from its contents asks the plug-ins before Qt's built-in readers; a name's
    // suffix would not do, since newer Qt reads a ".png" with its built-in reader straight away.
    void guessingAFormatLoadsThePlugins()
    {
        if (!imagePluginsInstalled())
            QSKIP("no image plug-in installed in Qt's plug-in folders, so none can be seen loaded");
        QByteArray data("not an image of any format");
        QBuffer unnamed(&data);
        QImageReader reader(&unnamed);
        reader.canRead(); // asks each plug-in, then each built-in reader, whether it knows the data
        QVERIFY2(!loadedImagePlugins().isEmpty(), "guessing a format loaded no image plug-in");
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
        QVERIFY(!first.isNull());
        QCOMPARE(pixels(icon, size, QIcon::Mode(mode)), first);
    }

    void okButtonPaintsAlike()
    {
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
        ApplicationStyle ours(QStyleFactory::create(baseStyleName()));
        QStyleOption option;
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        const QIcon expected = base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        const QIcon actual = ours.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        QCOMPARE(actual.availableSizes(), expected.availableSizes());
        QCOMPARE(pixels(actual, size, QIcon::Mode(mode)), pixels(expected, size, QIcon::Mode(mode)));
    }

    void applicationStyleSitsOverQtsChoice()
    {
        QVERIFY(dynamic_cast<ApplicationStyle *>(QApplication::style()));
        QVERIFY(!m_qtsStyle.isEmpty());
        QCOMPARE(baseStyleName(), m_qtsStyle);
    }

private:
    QString m_qtsStyle;
};

QTEST_MAIN(TestStartUp)
#include "tst_start_up.moc"

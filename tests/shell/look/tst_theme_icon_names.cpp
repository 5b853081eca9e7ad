// Which icon names the icon theme holds, read from a small theme of folders made here.
#include "shell/look/theme_icon_names.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace bitloom;

// The tests share one temporary folder and Qt's process-wide icon search paths, both set up in
// initTestCase. Qt Test runs the slots in the order they are declared, so the test that adds an
// icon and switches the paths comes last.
class TestThemeIconNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        const QString themes = m_folder.filePath(QStringLiteral("icons"));
        const QString unthemed = m_folder.filePath(QStringLiteral("pixmaps"));
        addIcon(themes + QStringLiteral("/hicolor/16x16/mimetypes/text-x-generic.png"));
        addIcon(themes + QStringLiteral("/hicolor/scalable/apps/io.example.Drawing.svg"));
        // Checks two rules at once: the suffix is matched in capitals too, and "inode-directory"
        // is held once its last part is dropped, leaving "inode".
        addIcon(themes + QStringLiteral("/hicolor/32x32/places/inode.PNG"));
        addIcon(themes + QStringLiteral("/hicolor/16x16/mimetypes/readme.txt"));
        addIcon(themes + QStringLiteral("/breeze/16x16/places/folder.png"));
        addIcon(unthemed + QStringLiteral("/application-x-old.xpm"));
        // QFile makes no folders, so this has to follow an addIcon call that has created hicolor.
        QFile index(themes + QStringLiteral("/hicolor/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // Lists only 16x16/mimetypes, yet holds_data expects the icons under scalable/apps and
        // 32x32/places to be held as well: names count by the folders on disk, not by this list.
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=16x16/mimetypes\n\n"
                    "[16x16/mimetypes]\nSize=16\nContext=MimeTypes\nType=Threshold\n");
        addIcon(unthemed + QStringLiteral("/nested/application-x-deeper.png"));
        QIcon::setThemeSearchPaths({themes});
        QIcon::setFallbackSearchPaths({unthemed});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }

    void holds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("held");
        // clang-format off
        QTest::newRow("a type's icon") << "text-x-generic" << true;
        QTest::newRow("held by a shorter name") << "text-x-generic-template" << true;
        // Shortening works on the name asked for, never on the file's: "text-x" does not find
        // text-x-generic.png.
        QTest::newRow("a longer name is not a shorter one's") << "text-x" << false;
        QTest::newRow("a scalable icon") << "io.example.Drawing" << true;
        QTest::newRow("any letter case of the suffix") << "inode-directory" << true;
        QTest::newRow("not an image") << "readme" << false;
        QTest::newRow("another theme's") << "folder" << false;
        // The .xpm file holds plain text, so a name is held by its file's suffix without the image
        // being read.
        QTest::newRow("an unthemed icon") << "application-x-old" << true;
        QTest::newRow("below the unthemed folder") << "application-x-deeper" << false;
        QTest::newRow("none") << "audio-x-generic" << false;
        QTest::newRow("empty") << "" << false;
        // clang-format on
    }

    void holds()
    {
        QFETCH(QString, name);
        QFETCH(bool, held);
        const ThemeIconNames names;
        QCOMPARE(names.holds(name), held);
    }

    void iconFallsBackWhereTheThemeHasNone()
    {
        const ThemeIconNames names;
        QIcon fallback(QPixmap(8, 8));
        // Copies of a QIcon share their cache key, so equal keys show that the fallback itself
        // came back.
        QCOMPARE(names.icon(QStringLiteral("audio-x-generic"), fallback).cacheKey(), fallback.cacheKey());
        const QIcon held = names.icon(QStringLiteral("text-x-generic"), fallback);
        QVERIFY(held.cacheKey() != fallback.cacheKey());
        QCOMPARE(held.name(), QStringLiteral("text-x-generic"));
    }

    // The folders are read once, not each time the save dialog opens; other folders are read
    // anew.
    void foldersAreReadOnce()
    {
        // Has the folders read before the new icon is added, even when this test runs alone;
        // otherwise the first read would already find audio-x-later.
        QVERIFY(ThemeIconNames().holds(QStringLiteral("text-x-generic")));
        const QString themes = m_folder.filePath(QStringLiteral("icons"));
        addIcon(themes + QStringLiteral("/hicolor/16x16/mimetypes/audio-x-later.png"));
        // This is a new object and still misses the file, so what was read outlives each
        // ThemeIconNames.
        QVERIFY(!ThemeIconNames().holds(QStringLiteral("audio-x-later")));
        // The folder "more" is never created; a different list of paths is enough to cause another
        // read.
        QIcon::setThemeSearchPaths({themes, m_folder.filePath(QStringLiteral("more"))});
        QVERIFY(ThemeIconNames().holds(QStringLiteral("audio-x-later")));
        QIcon::setThemeSearchPaths({themes});
    }

private:
    // Creates the missing parent folders, then writes content chosen by suffix: a real image for
    // .png in any letter case, a minimal drawing for .svg, and plain text for the rest.
    void addIcon(const QString &path)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            QVERIFY(image.save(path, "png"));
        else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(path.endsWith(QLatin1String(".svg"))
                           ? "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'/>"
                           : "not an image");
        }
    }

    QTemporaryDir m_folder;
};

QTEST_MAIN(TestThemeIconNames)
#include "tst_theme_icon_names.moc"

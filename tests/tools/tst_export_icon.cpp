// The program icon as the build exports it for the desktop's icon theme: a PNG at every size,
// each crisp pixel art in the icon's own colours.
#include "shell/controls/glyphs.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QVector>

using namespace bitloom;

namespace {

QImage exported(int size)
{
    const QString path = QStringLiteral(ICON_DIR "/%1x%1/apps/" ICON_NAME ".png").arg(size);
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

bool sameRow(const QImage &image, int a, int b)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, a) != image.pixel(x, b))
            return false;
    return true;
}

bool sameColumn(const QImage &image, int a, int b)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(a, y) != image.pixel(b, y))
            return false;
    return true;
}

// The picture with each run of equal neighbouring rows and of equal neighbouring columns kept
// once: what is left is the same for any widths the frame and the strokes are drawn at.
QImage collapsed(const QImage &image)
{
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (y == 0 || !sameRow(image, y, y - 1))
            rows.append(y);
    QVector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (x == 0 || !sameColumn(image, x, x - 1))
            columns.append(x);
    QImage result(int(columns.size()), int(rows.size()), QImage::Format_ARGB32);
    for (int j = 0; j < rows.size(); ++j)
        for (int i = 0; i < columns.size(); ++i)
            result.setPixel(i, j, image.pixel(columns[i], rows[j]));
    return result;
}

} // namespace

class TestExportIcon : public QObject {
    Q_OBJECT

private slots:
    void everySize_data();
    void everySize();
    void thirtyTwoIsTheProgramIcon();
    void multiplesAreTheIconEnlarged_data();
    void multiplesAreTheIconEnlarged();
};

void TestExportIcon::everySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

// Square, only the 32 icon's opaque colours (no blending at the edges), and the same framed
// letter: the same rows and columns, only wider or narrower.
void TestExportIcon::everySize()
{
    QFETCH(int, size);
    const QImage icon = exported(size);
    QVERIFY2(!icon.isNull(), "no icon exported at this size");
    QCOMPARE(icon.size(), QSize(size, size));
    const QImage original = ProgramIcon();
    QCOMPARE(coloursOf(icon), coloursOf(original));
    QCOMPARE(collapsed(icon), collapsed(original));
}

void TestExportIcon::thirtyTwoIsTheProgramIcon() { QCOMPARE(exported(32), ProgramIcon()); }

void TestExportIcon::multiplesAreTheIconEnlarged_data()
{
    QTest::addColumn<int>("factor");
    for (int factor : {2, 4, 8})
        QTest::addRow("%dx%d", 32 * factor, 32 * factor) << factor;
}

// Each pixel of the 32 icon becomes a factor x factor block, nothing else.
void TestExportIcon::multiplesAreTheIconEnlarged()
{
    QFETCH(int, factor);
    const QImage original = ProgramIcon();
    const QImage icon = exported(32 * factor);
    QCOMPARE(icon.size(), original.size() * factor);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (icon.pixel(x, y) != original.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs from the 32 icon's %3, %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(x / factor)
                                     .arg(y / factor)));
}

QTEST_GUILESS_MAIN(TestExportIcon)
#include "tst_export_icon.moc"

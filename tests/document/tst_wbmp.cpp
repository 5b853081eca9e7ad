/*
 * Builds documents in memory, packs their pixels with EncodeWbmpData and holds the result against
 * bytes worked out by hand. Encoding has to come first, because WbmpFileBytes and WriteWbmpFile
 * both deliver what it has packed. Random images then go through a file to a Netpbm decoder, so
 * the format is also judged by code outside this program. The rule that turns a typed name into a
 * target path is tested apart from any image.
 */
#include "document/wbmp.h"
#include "support/pbm.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>

using namespace bitloom;
using Bytes = std::vector<unsigned char>;
// Lets Bytes serve as a column type in the test tables.
Q_DECLARE_METATYPE(Bytes)

namespace {

// A document of the given size whose Boxi holds `rows` ('#' black, '.' white), the rest white.
Document documentOf(int width, int height, const QStringList &rows = {})
{
    Document document;
    document.ImageWidth = width;
    document.ImageHeight = height;
    // Each row is padded to whole bytes: 9 x 2 takes (9 + 7) / 8 = 2 bytes a row, 4 in all.
    document.ByteCount = (width + 7) / 8 * height;
    // Starting with all bits set means a black pixel or a padding bit comes out as 0 only if the
    // encoder clears it.
    document.WbmpData.assign(static_cast<std::size_t>(document.ByteCount), -1);
    document.ImageRect = Rect{0, 0, width, height};
    // The loops follow the size of `rows`, not of the image, so a test can also blacken pixels
    // outside the image.
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == QLatin1Char('#'))
                document.Boxi.setPixel(int(x), int(y), clBlack);
    return document;
}

Bytes readFile(const std::string &path)
{
    // A file that cannot be opened reads as no bytes, which then fails the comparison.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

class TestWbmp : public QObject {
    Q_OBJECT

private slots:
    // The expected bytes are two zeros, the width, the height, then the rows from the top. The
    // leftmost pixel is the highest bit, and 1 is white.
    void encodesTheFileBytes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Bytes>("expected");
        // clang-format off
        QTest::newRow("1 x 1 white") << 1 << 1 << QStringList{"."} << Bytes{0, 0, 1, 1, 0x80};
        QTest::newRow("1 x 1 black") << 1 << 1 << QStringList{"#"} << Bytes{0, 0, 1, 1, 0x00};
        QTest::newRow("8 x 1 white ends") << 8 << 1 << QStringList{".######."} << Bytes{0, 0, 8, 1, 0x81};
        // The ninth pixel takes the top bit of a second byte, 0x80 with seven zero padding bits,
        // and the next row starts on a fresh byte.
        QTest::newRow("9 x 2 white") << 9 << 2 << QStringList{} << Bytes{0, 0, 9, 2, 0xFF, 0x80, 0xFF, 0x80};
        // The first row reads 01010101 0011, giving 0x55 and 0x30 once padded; the second reads
        // 11110000 1110, giving 0xF0 and 0xE0.
        QTest::newRow("12 x 2 pattern") << 12 << 2 << QStringList{"#.#.#.#.##..", "....####...#"}
                                        << Bytes{0, 0, 12, 2, 0x55, 0x30, 0xF0, 0xE0};
        // Two white pixels and six zero bits make 0xC0. The second row lies below a height of 1
        // and must add no byte.
        QTest::newRow("margin never reaches the file")
            << 2 << 1 << QStringList{"..####", "######"} << Bytes{0, 0, 2, 1, 0xC0};
        // clang-format on
    }

    void encodesTheFileBytes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, rows);
        QFETCH(Bytes, expected);
        Document document = documentOf(width, height, rows);
        EncodeWbmpData(document);
        QCOMPARE(WbmpFileBytes(document), expected);

        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("out.wbmp")).toStdString();
        WriteWbmpFile(document, path);
        QCOMPARE(readFile(path), expected);
    }

    void fullSizeBlackImage()
    {
        Document document = documentOf(96, 80);
        document.Boxi.setBrushColour(clBlack);
        document.Boxi.fillRect(Surface::Bounds);
        EncodeWbmpData(document);
        const Bytes bytes = WbmpFileBytes(document);
        // Four header bytes and 80 rows of 96 / 8 = 12 bytes: 4 + 960 = 964.
        QCOMPARE(bytes.size(), std::size_t(964));
        QCOMPARE(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0, 0, 96, 80}));
        QVERIFY(std::all_of(bytes.begin() + 4, bytes.end(), [](unsigned char b) { return b == 0; }));
    }

    void randomImagesDecodeExactlyWithNetpbm()
    {
        // The fixed seed gives the same images on every run, so a failure can be repeated.
        QRandomGenerator random(20261215);
        QTemporaryDir folder;
        for (int round = 0; round < 25; ++round) {
            // The upper bound is exclusive, so widths run from 1 to 96 and heights from 1 to 80.
            // Round 0 makes sure the largest size is among them.
            const int width = round == 0 ? 96 : random.bounded(1, 97);
            const int height = round == 0 ? 80 : random.bounded(1, 81);
            Document document = documentOf(width, height);
            // The whole surface gets noise, not just the image, so pixels beyond its edges are
            // there to be wrongly picked up.
            for (int y = 0; y < Surface::Height; ++y)
                for (int x = 0; x < Surface::Width; ++x)
                    document.Boxi.setPixel(x, y, random.bounded(2) ? clWhite : clBlack);
            EncodeWbmpData(document);
            const QString path = folder.filePath(QStringLiteral("r%1.wbmp").arg(round));
            WriteWbmpFile(document, path.toStdString());

            const auto decoded = test::decodeWithNetpbm(path);
            QVERIFY2(decoded, qPrintable(path));
            QCOMPARE(decoded->width, width);
            QCOMPARE(decoded->height, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    QVERIFY2(decoded->whiteAt(x, y) == (document.Boxi.pixel(x, y) == clWhite),
                             qPrintable(QStringLiteral("%1 x %2 at (%3, %4)").arg(width).arg(height).arg(x).arg(y)));
        }
    }

    // The extension is added unless ".wbmp", in lower case, stands somewhere after the last slash.
    // It need not be at the end, so "picture.wbmp.old" stays as it is.
    void targetPathRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        // clang-format off
        QTest::newRow("no extension") << "picture" << "picture.wbmp";
        QTest::newRow("extension") << "picture.wbmp" << "picture.wbmp";
        QTest::newRow("extension inside the name") << "picture.wbmp.old" << "picture.wbmp.old";
        QTest::newRow("search is case-sensitive") << "PICTURE.WBMP" << "PICTURE.WBMP.wbmp";
        QTest::newRow("full path") << "/home/me/art" << "/home/me/art.wbmp";
        QTest::newRow("folder named .wbmp is not the name") << "/tmp/old.wbmp/picture" << "/tmp/old.wbmp/picture.wbmp";
        QTest::newRow("folder and name") << "old.wbmp/new.wbmp" << "old.wbmp/new.wbmp";
        QTest::newRow("other extension") << "art.png" << "art.png.wbmp";
        // clang-format on
    }

    void targetPathRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QCOMPARE(QString::fromStdString(TargetPath(name.toStdString())), target);
    }
};

QTEST_GUILESS_MAIN(TestWbmp)
#include "tst_wbmp.moc"

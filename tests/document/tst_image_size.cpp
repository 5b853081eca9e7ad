/*
 * Checks how the size typed into the form becomes the document's image size. Each test fills the
 * width and height entries of a fake form, calls OKButtonClick or ApplyImageSize, then reads the
 * results from both the document and the fake. A refused size is reported by an EAbort exception
 * and must leave the size in force alone; an accepted one sets the byte count, the panel sizes and
 * the caption, and resets the document's flags.
 */
#include "document/abort.h"
#include "document/image_size.h"
#include "support/fake_form_controls.h"

#include <QTest>

using namespace bitloom;
using test::FakeFormControls;

class TestImageSize : public QObject {
    Q_OBJECT

private slots:
    void validation_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("accepted");
        // clang-format off
        QTest::newRow("largest") << "96" << "80" << true;
        QTest::newRow("smallest") << "1" << "1" << true;
        QTest::newRow("7 x 12") << "7" << "12" << true;
        QTest::newRow("width 97") << "97" << "80" << false;
        QTest::newRow("height 81") << "96" << "81" << false;
        QTest::newRow("zero") << "0" << "5" << false;
        QTest::newRow("double zero") << "5" << "00" << false;
        // The text counts, not just its value: 7 is in range, yet it is refused with a zero, a
        // blank or a plus sign before it.
        QTest::newRow("leading zero") << "07" << "5" << false;
        QTest::newRow("blank") << " 7" << "5" << false;
        QTest::newRow("plus sign") << "+7" << "5" << false;
        QTest::newRow("minus sign") << "5" << "-1" << false;
        QTest::newRow("empty width") << "" << "5" << false;
        QTest::newRow("empty height") << "5" << "" << false;
        QTest::newRow("letters") << "1a" << "5" << false;
        // clang-format on
    }

    void validation()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, accepted);
        Document document;
        FakeFormControls controls;
        controls.width = width.toStdString();
        controls.height = height.toStdString();
        // Starting from 1 tells the outcomes apart: an accepted size resets it to 0, a refused one
        // leaves it at 1.
        document.Modified = 1;
        bool aborted = false;
        try {
            OKButtonClick(document, controls);
        } catch (const EAbort &) {
            aborted = true;
        }
        QCOMPARE(!aborted, accepted);
        QCOMPARE(controls.drawing, accepted);
        if (accepted) {
            QCOMPARE(document.ImageWidth, width.toInt());
            QCOMPARE(document.ImageHeight, height.toInt());
            QCOMPARE(document.Modified, 0);
        } else {
            // Both entries are emptied, the panels keep the size in force (none yet).
            QCOMPARE(controls.width, std::string());
            QCOMPARE(controls.height, std::string());
            QCOMPARE(document.ImageWidth, 0);
            QCOMPARE(controls.paneeliWidth, 0);
            QCOMPARE(controls.paneeliHeight, 0);
            QCOMPARE(controls.pikkuWidth, 0);
            QCOMPARE(controls.pikkuHeight, 0);
            QCOMPARE(document.Modified, 1);
        }
    }

    void rejectionKeepsTheSizeInForce()
    {
        Document document;
        FakeFormControls controls;
        controls.width = "12";
        controls.height = "8";
        OKButtonClick(document, controls);
        // The width is valid on its own, so this shows that one bad entry refuses the pair:
        // neither value may be applied before both are checked.
        controls.width = "12";
        controls.height = "99";
        QVERIFY_THROWS_EXCEPTION(EAbort, OKButtonClick(document, controls));
        QCOMPARE(document.ImageWidth, 12);
        QCOMPARE(document.ImageHeight, 8);
        // The large panel shows each pixel six wide and six high: 12 x 8 gives 72 x 48. The small
        // one is 1:1.
        QCOMPARE(controls.paneeliWidth, 72);
        QCOMPARE(controls.paneeliHeight, 48);
        QCOMPARE(controls.pikkuWidth, 12);
        QCOMPARE(controls.pikkuHeight, 8);
        QCOMPARE(controls.sizeCaption, std::string("12 x 8"));
    }

    // Each row of pixels takes whole bytes, eight pixels to a byte, rounded up. So 9 x 2 needs 2
    // bytes a row and 4 in all, while 8 x 1 still fits in 1.
    void applyingASize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("byteCount");
        // clang-format off
        QTest::newRow("5 x 3") << 5 << 3 << 3;
        QTest::newRow("8 x 1") << 8 << 1 << 1;
        QTest::newRow("9 x 2") << 9 << 2 << 4;
        QTest::newRow("96 x 80") << 96 << 80 << 960;
        // clang-format on
    }

    void applyingASize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, byteCount);
        Document document;
        // Set beforehand, so that the zero sum checked below can only come from a reset.
        document.Modified = document.HasFileName = document.UndoParity = document.CloseConfirmed = 1;
        document.Boxi.setPixel(0, 0, clBlack);
        FakeFormControls controls;
        controls.width = std::to_string(width);
        controls.height = std::to_string(height);
        OKButtonClick(document, controls);
        QCOMPARE(document.ByteCount, byteCount);
        QCOMPARE(document.WbmpData.size(), std::size_t(byteCount));
        QCOMPARE(document.ImageRect, (Rect{0, 0, width, height}));
        QCOMPARE(controls.sizeCaption, std::to_string(width) + " x " + std::to_string(height));
        QCOMPARE(controls.paneeliWidth, width * 6);
        QCOMPARE(controls.paneeliHeight, height * 6);
        QCOMPARE(controls.pikkuWidth, width);
        QCOMPARE(controls.pikkuHeight, height);
        QCOMPARE(document.Modified + document.HasFileName + document.UndoParity + document.CloseConfirmed, 0);
        QCOMPARE(document.Boxi.pixel(0, 0), clBlack); // pixels are not touched
    }

    // Calls ApplyImageSize directly, since OKButtonClick would refuse the empty entries before any
    // size was applied.
    void applyingWithoutASizeKeepsTheByteCount()
    {
        Document document;
        FakeFormControls controls;
        controls.width = "";
        controls.height = "";
        ApplyImageSize(document, controls);
        QCOMPARE(document.ByteCount, 0);
        QVERIFY(document.WbmpData.empty());
        // The caption is built around the text of the entries, so two empty ones leave just the
        // separator.
        QCOMPARE(controls.sizeCaption, std::string(" x "));
        QCOMPARE(controls.drawing, false);
    }
};

QTEST_GUILESS_MAIN(TestImageSize)
#include "tst_image_size.moc"

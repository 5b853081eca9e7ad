// The device grid at every display scale from 1.00 to 3.00 in steps of 0.05. A process has one
// scale, so the window is rendered into images of each scale in turn, as Qt paints it on a
// screen of that scale, and every device pixel of the grey field and the view on it is checked
// against the lookup the mouse events go through: the view must show, at each device pixel, the
// block the lookup names there, and the field must meet the view and the window's background
// without a line of anything else. The pointer's device pixel is checked apart, for positions
// as the X server and as Wayland send them.
#include "shell/controls/device_grid.h"
#include "support/shown_colours.h"
#include "support/window_mouse.h"

#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace bitloom;
using namespace bitloom::test;

namespace {

constexpr QRgb Unpainted = 0xFF00FF;
const QRect Field(10, 15, 576, 480); // in the client area

// 1.00, 1.05, ... 3.00, each as near as a double comes to it.
QList<qreal> everyScale()
{
    QList<qreal> scales;
    for (int hundredths = 100; hundredths <= 300; hundredths += 5)
        scales << hundredths / 100.0;
    return scales;
}

// Whether a block is black in the checkerboard the test paints.
bool blackBlock(int x, int y) { return (x + y) % 2 == 1; }

} // namespace

class TestDeviceGrid : public QObject {
    Q_OBJECT

private slots:
    void pointerIsOnItsDevicePixel_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("position");
        QTest::addColumn<int>("devicePixel");
        QTest::newRow("scale 1") << 1.0 << 5.0 << 5;
        QTest::newRow("scale 1, inside the pixel") << 1.0 << 5.99 << 5;
        QTest::newRow("scale 1, left of the window") << 1.0 << -0.5 << -1;
        QTest::newRow("X at 1.25") << 1.25 << 3 / 1.25 << 3;
        QTest::newRow("X at 1.2, a whole logical pixel") << 1.2 << 12 / 1.2 << 12;
        QTest::newRow("X at Xft.dpi 110") << 110 / 96.0 << 138 / (110 / 96.0) << 138;
        QTest::newRow("X at 1.1, far right") << 1.1 << 2001 / 1.1 << 2001;
        // Wayland's 1/256 of a logical pixel, rounded to the nearest or cut down.
        QTest::newRow("Wayland at 1.25, 3 as 2.998") << 1.25 << 614 / 256.0 << 3;
        QTest::newRow("Wayland at 1.25, 3 as 3.002") << 1.25 << 615 / 256.0 << 3;
        QTest::newRow("Wayland at 1.5, 1 cut down") << 1.5 << 170 / 256.0 << 1;
        QTest::newRow("Wayland at 1.5, 1 rounded up") << 1.5 << 171 / 256.0 << 1;
        QTest::newRow("Wayland at 3, 1000 cut down") << 3.0 << 85333 / 256.0 << 1000;
        QTest::newRow("Wayland at 1.75, left of the window") << 1.75 << -146 / 256.0 << -1;
        // A position well inside a device pixel stays in it.
        QTest::newRow("inside a pixel at 1.25") << 1.25 << 2.0 << 2;
        QTest::newRow("near the next pixel at 1.25") << 1.25 << 2.39 << 2;
    }

    void pointerIsOnItsDevicePixel()
    {
        QFETCH(qreal, scale);
        QFETCH(qreal, position);
        QFETCH(int, devicePixel);
        QCOMPARE(devicePixelUnder(position, scale), devicePixel);
    }

    // Every device pixel of a wide window, sent as either window system sends it.
    void everyDevicePixelAtEveryScale()
    {
        for (const qreal scale : everyScale()) {
            for (int pixel = -40; pixel < 3000; ++pixel) {
                const qreal logical = pixel / scale;
                const qreal sent[] = {logical, std::round(logical * 256) / 256, std::floor(logical * 256) / 256};
                for (const qreal position : sent)
                    if (devicePixelUnder(position, scale) != pixel)
                        QFAIL(qPrintable(QStringLiteral("at scale %1 device pixel %2 sent as %3 is taken for %4")
                                             .arg(scale)
                                             .arg(pixel)
                                             .arg(position, 0, 'g', 17)
                                             .arg(devicePixelUnder(position, scale))));
            }
        }
    }

    void viewShowsTheBlockUnderThePointer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("the largest image") << MaxImageWidth << MaxImageHeight;
        // The field shows right of the view and below it.
        QTest::newRow("37 x 23") << 37 << 23;
    }

    void viewShowsTheBlockUnderThePointer()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        Editor editor;
        editor.applySize(QString::number(width), QString::number(height));
        editor.mouse.clickWidget(editor.find<QToolButton>("Pen"));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (blackBlock(x, y))
                    editor.mouse.click(Qt::LeftButton, QPoint(x, y) * ZoomFactor + QPoint(2, 3));
        QCOMPARE(editor.form->document().Boxi.pixel(1, 0), clBlack);
        QCOMPARE(editor.form->document().Boxi.pixel(1, 1), clWhite);

        const QPoint viewOrigin = editor.find<QWidget>("Boxi")->mapTo(editor.form.get(), QPoint(0, 0));
        const QRect field =
            Field.translated(editor.find<QWidget>("ClientArea")->mapTo(editor.form.get(), QPoint(0, 0)));
        const QSize viewSize(width * ZoomFactor, height * ZoomFactor);
        for (const qreal scale : everyScale()) {
            QImage shown(editor.form->size() * scale + QSize(1, 1), QImage::Format_RGB32);
            shown.setDevicePixelRatio(scale);
            shown.fill(Unpainted);
            // Only the field and what lies around it, in the window's own coordinates: the rest
            // (the texts above all) would cost most of the test's time. A margin of a few logical
            // pixels: Qt 6.8 clips such a partial render inward at some scales (a device column
            // short at 1.7), and only one device pixel around the field is checked.
            const QRect around = field.adjusted(-4, -4, 4, 4);
            editor.form->render(&shown, around.topLeft(), around);
            // The scale Qt paints at, as the image reports it to the painter (rounded to 1/65536
            // in Qt 6.4).
            const qreal paintScale = static_cast<const QPaintDevice &>(shown).devicePixelRatio();

            // What each device column and row should show: -2 what lies beside the field, -1 the field,
            // else the block the lookup names there.
            auto lookup = [&](int first, int end, int fieldFrom, int fieldTo, int origin, int size) {
                QList<int> kinds;
                for (int pixel = first; pixel < end; ++pixel) {
                    const int at = viewPixelUnder(pixel / scale, origin, scale, paintScale);
                    const bool inField =
                        pixel >= deviceEdge(fieldFrom, paintScale) && pixel < deviceEdge(fieldTo, paintScale);
                    kinds << (!inField ? -2 : at >= 0 && at < size ? at / ZoomFactor : -1);
                }
                return kinds;
            };
            // The field and one device pixel around it.
            const int left = deviceEdge(field.left(), paintScale) - 1;
            const int top = deviceEdge(field.top(), paintScale) - 1;
            const QList<int> columns = lookup(left, deviceEdge(field.right() + 1, paintScale) + 1, field.left(),
                                              field.right() + 1, viewOrigin.x(), viewSize.width());
            const QList<int> rows = lookup(top, deviceEdge(field.bottom() + 1, paintScale) + 1, field.top(),
                                           field.bottom() + 1, viewOrigin.y(), viewSize.height());
            // The colour each device pixel of a row should show; rows of one kind share it.
            // Beside the field lie the window's background and the two rules along the field's
            // right and bottom edges: anything there but the field, and painted.
            constexpr QRgb Beside = 0x1000000;
            QList<QRgb> expected(columns.size());
            int expectedFor = -3;
            int wrong = 0;
            QString first;
            for (int row = 0; row < rows.size(); ++row) {
                const int y = rows[row];
                if (y != expectedFor) {
                    for (int column = 0; column < columns.size(); ++column) {
                        const int x = columns[column];
                        expected[column] = x == -2 || y == -2   ? Beside
                                           : x == -1 || y == -1 ? Grey
                                           : blackBlock(x, y)   ? Black
                                                                : White;
                    }
                    expectedFor = y;
                }
                const QRgb *line = reinterpret_cast<const QRgb *>(shown.constScanLine(top + row)) + left;
                const QRgb *wanted = expected.constData();
                for (int column = 0; column < columns.size(); ++column) {
                    const QRgb rgb = line[column] & 0xFFFFFF;
                    if (rgb == wanted[column] || (wanted[column] == Beside && rgb != Grey && rgb != Unpainted))
                        continue;
                    if (wrong++ == 0)
                        first = QStringLiteral("device pixel (%1, %2) shows %3, not %4")
                                    .arg(left + column)
                                    .arg(top + row)
                                    .arg(rgb, 6, 16, QLatin1Char('0'))
                                    .arg(wanted[column] == Beside
                                             ? QStringLiteral("what lies beside the field")
                                             : QStringLiteral("%1").arg(wanted[column], 6, 16, QLatin1Char('0')));
                }
            }
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("at scale %1, %2 device pixels differ; the first: %3")
                                                .arg(scale)
                                                .arg(wrong)
                                                .arg(first)));
        }
    }
};

QTEST_MAIN(TestDeviceGrid)
#include "tst_device_grid.moc"

/*
 * Checks the black-and-white drawing surface by drawing on it and reading back pixels, the number
 * of black ones and the rectangle reported as changed. A surface carries state between calls: a
 * pen colour and position for lines, a brush colour for fills, and the changed rectangle, which
 * takeChangedRect hands over and clears. Tests therefore set pen or brush before drawing, and take
 * the rectangle once to discard what their own setup changed. A Rect excludes its right and bottom
 * edges, whereas a line includes both of its end points.
 */
#include "document/document.h"
#include "document/surface.h"

#include <QTest>

#include <cmath>

using namespace bitloom;

namespace {

// Counting over the whole surface catches stray pixels that a check of a few chosen places would
// miss.
int countBlack(const Surface &surface)
{
    int count = 0;
    for (int y = 0; y < Surface::Height; ++y)
        for (int x = 0; x < Surface::Width; ++x)
            count += surface.pixel(x, y) == clBlack;
    return count;
}

// Draws the given pixels black on a white surface.
void paint(Surface &surface, std::initializer_list<QPoint> points)
{
    for (const QPoint &p : points)
        surface.setPixel(p.x(), p.y(), clBlack);
}

// A black outline of the rectangle (left, top)..(right, bottom), both inclusive.
void outline(Surface &surface, int left, int top, int right, int bottom)
{
    // Each lineTo starts where the last one ended, so one moveTo is enough. The pen ends at the
    // top left corner and stays black for whatever the caller draws next.
    surface.setPenColour(clBlack);
    surface.moveTo(left, top);
    surface.lineTo(right, top);
    surface.lineTo(right, bottom);
    surface.lineTo(left, bottom);
    surface.lineTo(left, top);
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT

private slots:
    void startsWhite()
    {
        Document document;
        for (const Surface *surface : {&document.Boxi, &document.PikkuBoxi, &document.UndoBoxi1, &document.UndoBoxi2})
            QCOMPARE(countBlack(*surface), 0);
        // The count only shows that nothing is black; this reads the last pixel of the last row
        // and requires real white.
        QCOMPARE(document.Boxi.pixel(95, 79), clWhite);
    }

    void pixelsOutsideTheSurface_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // clang-format off
        QTest::newRow("left") << -1 << 0;
        QTest::newRow("top") << 0 << -1;
        QTest::newRow("right") << 96 << 5;
        QTest::newRow("bottom") << 5 << 80;
        QTest::newRow("far") << 1000 << -1000;
        // clang-format on
    }

    void pixelsOutsideTheSurface()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        Surface surface;
        surface.setPixel(x, y, clBlack);
        QCOMPARE(countBlack(surface), 0);
        QVERIFY(surface.takeChangedRect().isEmpty());
        // Reading outside gives a third value, so that a caller comparing with black or white
        // matches neither.
        const Colour outside = surface.pixel(x, y);
        QVERIFY(outside != clBlack && outside != clWhite);
    }

    void anyColourButWhiteIsStoredAsBlack()
    {
        Surface surface;
        // The exact colour is not kept: what differs from white only slightly still reads back as
        // clBlack.
        surface.setPixel(3, 4, 0xFFFFFE);
        QCOMPARE(surface.pixel(3, 4), clBlack);
        surface.setPixel(3, 4, clWhite);
        QCOMPARE(surface.pixel(3, 4), clWhite);
    }

    // One line for each axis direction and each of the eight octants between them, because the
    // axis to step along and the signs of the steps differ. The last three rows have one or both
    // ends off the surface, where the part that crosses it must still be drawn.
    void linesHaveNoGapsAndBothEnds_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // clang-format off
        QTest::newRow("single point") << QPoint(5, 5) << QPoint(5, 5);
        QTest::newRow("east") << QPoint(0, 0) << QPoint(5, 0);
        QTest::newRow("west") << QPoint(40, 10) << QPoint(2, 10);
        QTest::newRow("south") << QPoint(7, 3) << QPoint(7, 60);
        QTest::newRow("north") << QPoint(7, 60) << QPoint(7, 3);
        QTest::newRow("octant ENE") << QPoint(10, 40) << QPoint(80, 20);
        QTest::newRow("octant NNE") << QPoint(10, 70) << QPoint(30, 2);
        QTest::newRow("octant NNW") << QPoint(50, 70) << QPoint(31, 1);
        QTest::newRow("octant WNW") << QPoint(90, 50) << QPoint(3, 31);
        QTest::newRow("octant WSW") << QPoint(90, 10) << QPoint(4, 33);
        QTest::newRow("octant SSW") << QPoint(60, 2) << QPoint(41, 77);
        QTest::newRow("octant SSE") << QPoint(20, 2) << QPoint(39, 79);
        QTest::newRow("octant ESE") << QPoint(0, 0) << QPoint(95, 17);
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(79, 79);
        QTest::newRow("starts off the surface") << QPoint(-30, 10) << QPoint(20, 30);
        QTest::newRow("ends off the surface") << QPoint(90, 70) << QPoint(130, 95);
        QTest::newRow("crosses the surface") << QPoint(-10, -10) << QPoint(110, 95);
        // clang-format on
    }

    void linesHaveNoGapsAndBothEnds()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Surface surface;
        surface.setPenColour(clBlack);
        surface.moveTo(from.x(), from.y());
        surface.lineTo(to.x(), to.y());
        // The pen goes to the end asked for even when that lies off the surface, as (130, 95)
        // does; it is not held at the edge.
        QCOMPARE(QPoint(surface.penX(), surface.penY()), to);

        // Along the major axis, every position on the surface holds exactly one pixel of the
        // line, within half a pixel of the ideal line.
        const bool xMajor = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
        // The longer side sets the number of steps, so each step moves exactly one pixel along the
        // major axis.
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        int expected = 0;
        for (int i = 0; i <= steps; ++i) {
            // A single point has no steps, and dividing by them would give 0 / 0.
            const double t = steps == 0 ? 0.0 : double(i) / steps;
            const double ix = from.x() + t * (to.x() - from.x());
            const double iy = from.y() + t * (to.y() - from.y());
            // This coordinate is whole but for floating-point error, which the rounding removes.
            const int major = xMajor ? int(std::lround(ix)) : int(std::lround(iy));
            const double minorIdeal = xMajor ? iy : ix;
            int found = 0;
            bool minorInside = false;
            // Looks at the pixels on either side of the ideal line, or at one where it falls on a
            // whole number. In the ENE row, step 1 is at x = 11 and y = 40 - 20/70, about 39.71,
            // so (11, 39) and (11, 40) are looked at and just one may be black.
            for (int minor = int(std::floor(minorIdeal)); minor <= int(std::ceil(minorIdeal)); ++minor) {
                const int px = xMajor ? major : minor;
                const int py = xMajor ? minor : major;
                if (Surface::Bounds.contains(px, py)) {
                    minorInside = true;
                    found += surface.pixel(px, py) == clBlack;
                }
            }
            // Where no candidate lies on the surface there is nothing to find, and the step must
            // not be counted.
            if (!minorInside)
                continue;
            ++expected;
            QVERIFY2(found == 1, qPrintable(QStringLiteral("step %1: %2 pixels").arg(i).arg(found)));
        }
        // Each counted step accounts for one black pixel, so an equal total means that none was
        // drawn away from the line.
        QCOMPARE(countBlack(surface), expected);
        if (Surface::Bounds.contains(from.x(), from.y()))
            QCOMPARE(surface.pixel(from.x(), from.y()), clBlack);
        if (Surface::Bounds.contains(to.x(), to.y()))
            QCOMPARE(surface.pixel(to.x(), to.y()), clBlack);
    }

    void lineInWhiteClearsPixels()
    {
        Surface surface;
        surface.setBrushColour(clBlack);
        surface.fillRect(Surface::Bounds);
        surface.setPenColour(clWhite);
        surface.moveTo(0, 2);
        surface.lineTo(9, 2);
        // From 0 to 9 with both ends is 10 pixels.
        QCOMPARE(countBlack(surface), 96 * 80 - 10);
    }

    void floodFillPaintsTheEnclosedArea()
    {
        Surface surface;
        outline(surface, 2, 2, 10, 8); // a 9 x 7 frame, inside 7 x 5
        surface.setBrushColour(clBlack);
        // The limit is wider than the frame, so it is the black outline that stops the fill. The
        // 63 black pixels are 28 of the frame and 35 inside it.
        surface.floodFill(5, 5, clWhite, Rect{0, 0, 20, 20});
        QCOMPARE(countBlack(surface), 9 * 7);
        QCOMPARE(surface.pixel(1, 1), clWhite);
        QCOMPARE(surface.pixel(11, 5), clWhite);
    }

    void floodFillIsFourConnected()
    {
        Surface surface;
        // A diagonal wall: 4-connected fill cannot pass between its pixels.
        surface.setPenColour(clBlack);
        surface.moveTo(0, 9);
        surface.lineTo(9, 0);
        surface.setBrushColour(clBlack);
        // The wall is where x + y = 9. A fill that also went diagonally would slip from (4, 4) to
        // (5, 5) and reach (9, 9).
        surface.floodFill(0, 0, clWhite, Rect{0, 0, 10, 10});
        QCOMPARE(surface.pixel(9, 9), clWhite);
        QCOMPARE(surface.pixel(8, 0), clBlack);
        // Above the wall the rows hold 9, 8, ... 1 pixels, 45 together.
        QCOMPARE(countBlack(surface), 10 + 45); // the wall and the triangle above it
    }

    void floodFillStaysInsideItsLimit()
    {
        // Image 10 x 10: column 5 is a wall inside the image with a gap at row 9 only
        // outside it, so the two halves are separate in the image.
        Surface surface;
        // The wall takes rows 0 to 9, the full height of the image. The first way round it is row
        // 10, which the surface has but the limit excludes.
        surface.setPenColour(clBlack);
        surface.moveTo(5, 0);
        surface.lineTo(5, 9);
        surface.setBrushColour(clBlack);
        const Rect image{0, 0, 10, 10};
        surface.floodFill(0, 0, clWhite, image);
        QCOMPARE(surface.pixel(4, 9), clBlack);
        QCOMPARE(surface.pixel(6, 0), clWhite); // the other half stays
        QCOMPARE(surface.pixel(10, 0), clWhite); // the margin stays
        QCOMPARE(surface.pixel(0, 10), clWhite);
        // The 10 pixels of the wall and columns 0 to 4 of ten rows.
        QCOMPARE(countBlack(surface), 10 + 50);
    }

    void floodFillDoesNothing_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<uint>("over");
        QTest::addColumn<uint>("brush");
        // clang-format off
        QTest::newRow("start on the paint colour") << QPoint(3, 3) << uint(clBlack) << uint(clBlack);
        QTest::newRow("start not of the over colour") << QPoint(3, 3) << uint(clBlack) << uint(clWhite);
        // Painting with the colour being replaced changes nothing, so a fill that relied on
        // painted pixels no longer matching could go over them without end.
        QTest::newRow("brush equals over") << QPoint(3, 3) << uint(clWhite) << uint(clWhite);
        QTest::newRow("start outside the limit") << QPoint(12, 3) << uint(clWhite) << uint(clBlack);
        QTest::newRow("start off the surface") << QPoint(-1, 3) << uint(clWhite) << uint(clBlack);
        // clang-format on
    }

    void floodFillDoesNothing()
    {
        QFETCH(QPoint, start);
        QFETCH(uint, over);
        QFETCH(uint, brush);
        Surface surface;
        surface.setBrushColour(brush);
        surface.floodFill(start.x(), start.y(), over, Rect{0, 0, 10, 10});
        QCOMPARE(countBlack(surface), 0);
        // The changed rectangle must be empty too: a white pixel painted white would not show in
        // the count.
        QVERIFY(surface.takeChangedRect().isEmpty());
    }

    void floodFillCoversTheWholeSurface()
    {
        Surface surface;
        // The far corner is black beforehand, so the fill has to bring the other 7679 pixels to
        // reach the full count.
        paint(surface, {{95, 79}});
        surface.setBrushColour(clBlack);
        surface.floodFill(0, 0, clWhite, Surface::Bounds);
        QCOMPARE(countBlack(surface), 96 * 80);
        surface.setBrushColour(clWhite);
        // A limit reaching beyond the surface on all sides is cut to it, rather than leading to
        // pixels that do not exist.
        surface.floodFill(50, 50, clBlack, Rect{-5, -5, 500, 500});
        QCOMPARE(countBlack(surface), 0);
    }

    void copyRectTouchesOnlyTheRect()
    {
        Surface source;
        source.setBrushColour(clBlack);
        source.fillRect(Surface::Bounds);
        Surface target;
        target.copyRect(source, Rect{0, 0, 5, 3});
        // The right and bottom edges are excluded: columns 0 to 4 and rows 0 to 2 make 15 pixels,
        // with (4, 2) the last one copied.
        QCOMPARE(countBlack(target), 15);
        QCOMPARE(target.pixel(4, 2), clBlack);
        QCOMPARE(target.pixel(5, 2), clWhite);
        QCOMPARE(target.pixel(4, 3), clWhite);
    }

    // The changed rectangle is the smallest one around the pixels whose colour really changed, not
    // the rectangle copied.
    void copyRectReportsWhatDiffered_data()
    {
        QTest::addColumn<QList<QPoint>>("source");
        QTest::addColumn<QList<QPoint>>("target");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("changed");
        const QRect whole(0, 0, Surface::Width, Surface::Height);
        using Points = QList<QPoint>;
        QTest::newRow("equal") << Points{{2, 2}} << Points{{2, 2}} << whole << QRect();
        QTest::newRow("one pixel") << Points{{5, 3}} << Points{} << whole << QRect(5, 3, 1, 1);
        // The black pixel at (4, 2) is cleared by the copy and counts as a change as well. Columns
        // 1 to 8 and rows 1 to 4 give the 8 x 4.
        QTest::newRow("spread over rows") << Points{{1, 1}, {8, 4}} << Points{{4, 2}} << whole << QRect(1, 1, 8, 4);
        // The pixel at (4, 3) is alike in both, but lies between changes at 3 and 9, so the
        // rectangle runs across it: 7 columns.
        QTest::newRow("equal pixels between")
            << Points{{3, 3}, {4, 3}, {9, 3}} << Points{{4, 3}} << whole << QRect(3, 3, 7, 1);
        QTest::newRow("white over black") << Points{} << Points{{3, 3}, {6, 3}} << whole << QRect(3, 3, 4, 1);
        QTest::newRow("last column and row") << Points{{95, 79}} << Points{} << whole << QRect(95, 79, 1, 1);
        QTest::newRow("outside the rect")
            << Points{{1, 1}, {20, 20}} << Points{} << QRect(0, 0, 10, 10) << QRect(1, 1, 1, 1);
    }

    void copyRectReportsWhatDiffered()
    {
        QFETCH(QList<QPoint>, source);
        QFETCH(QList<QPoint>, target);
        QFETCH(QRect, rect);
        QFETCH(QRect, changed);
        Surface from;
        Surface to;
        for (const QPoint &p : source)
            from.setPixel(p.x(), p.y(), clBlack);
        for (const QPoint &p : target)
            to.setPixel(p.x(), p.y(), clBlack);
        // Drops the changes made by painting the target above; otherwise they would be merged into
        // what the copy reports.
        to.takeChangedRect();
        // QRect's right and bottom are the last column and row inside it, while Rect wants the
        // first ones outside: a QRect 10 wide from 0 has right 9 and becomes 10.
        to.copyRect(from, Rect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
        const Rect reported = to.takeChangedRect();
        // Where nothing differed this compares with a default QRect, so the empty rectangle
        // reported must also lie at (0, 0) with no width or height.
        QCOMPARE(QRect(reported.left, reported.top, reported.width(), reported.height()), changed);
        for (int y = 0; y < Surface::Height; ++y)
            for (int x = 0; x < Surface::Width; ++x) {
                const bool copied = rect.contains(x, y);
                // Inside the rectangle the source decides, white pixels included; outside it the
                // target must be as it was.
                const bool black = (copied ? source : target).contains(QPoint(x, y));
                QCOMPARE(to.pixel(x, y), black ? clBlack : clWhite);
            }
    }

    void refreshPreviewCopiesTheImageRegionOnly()
    {
        Document document;
        document.ImageRect = Rect{0, 0, 10, 10};
        // Two pixels at opposite corners inside the 10 x 10 image, and two just past its right and
        // bottom edges that must not reach the preview.
        paint(document.Boxi, {{0, 0}, {9, 9}, {10, 0}, {0, 10}});
        RefreshPreview(document);
        QCOMPARE(document.PikkuBoxi.pixel(0, 0), clBlack);
        QCOMPARE(document.PikkuBoxi.pixel(9, 9), clBlack);
        QCOMPARE(document.PikkuBoxi.pixel(10, 0), clWhite);
        QCOMPARE(document.PikkuBoxi.pixel(0, 10), clWhite);
    }

    void changedRectBoundsTheChanges()
    {
        Surface surface;
        paint(surface, {{3, 4}, {7, 2}});
        // Columns 3 to 7 and rows 2 to 4, with one added to the right and bottom because those
        // edges are excluded.
        QCOMPARE(surface.takeChangedRect(), (Rect{3, 2, 8, 5}));
        // Taking the rectangle clears it, so each change is reported once.
        QVERIFY(surface.takeChangedRect().isEmpty());
        surface.setPixel(3, 4, clBlack); // already black: nothing to repaint
        QVERIFY(surface.takeChangedRect().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSurface)
#include "tst_surface.moc"

// Strokes through a real X server (Xvfb, with no window manager), with xdotool as the user's
// hand. Fast strokes are sent whole while the window's thread is busy, so their moves queue up
// as they do behind a slow paint; Qt on X11 can merge queued moves, and the pen must still get
// every one of them.
#include "shell/app/application.h"
#include "support/window_mouse.h"
#include "support/x_pointer.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <thread>

using namespace bitloom;
using namespace bitloom::test;

namespace {

using Pixels = std::vector<QPoint>;

QStringList rowsOf(const Pixels &pixels, int width, int height)
{
    QStringList rows(height, QString(width, QLatin1Char('.')));
    for (const QPoint &pixel : pixels)
        rows[pixel.y()][pixel.x()] = QLatin1Char('#');
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Pixels)

class TestFastStrokes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        configureApplication(*qApp);
    }

    void strokeInOneBurst_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Pixels>("corners");
        QTest::addColumn<QStringList>("drawn");
        // Across, down, and at 45 degrees, so that each segment's pixels are plain to see.
        QTest::newRow("zigzag of seven corners")
            << 40 << 30 << Pixels{{2, 2}, {14, 2}, {14, 14}, {26, 2}, {37, 13}, {37, 27}, {20, 27}, {8, 15}, {2, 21}}
            << QStringList{
                   "........................................", "........................................",
                   "..#############...........#.............", "..............#..........#.#............",
                   "..............#.........#...#...........", "..............#........#.....#..........",
                   "..............#.......#.......#.........", "..............#......#.........#........",
                   "..............#.....#...........#.......", "..............#....#.............#......",
                   "..............#...#...............#.....", "..............#..#.................#....",
                   "..............#.#...................#...", "..............##.....................#..",
                   "..............#......................#..", "........#............................#..",
                   ".......#.#...........................#..", "......#...#..........................#..",
                   ".....#.....#.........................#..", "....#.......#........................#..",
                   "...#.........#.......................#..", "..#...........#......................#..",
                   "...............#.....................#..", "................#....................#..",
                   ".................#...................#..", "..................#..................#..",
                   "...................#.................#..", "....................##################..",
                   "........................................", "........................................",
               };
        // One pixel a move, each move a diagonal step: the image is exactly the pixels passed.
        const Pixels zigzag = zigzagOverTheImage(1000);
        QTest::newRow("1,000 moves over the whole image")
            << MaxImageWidth << MaxImageHeight << zigzag << rowsOf(zigzag, MaxImageWidth, MaxImageHeight);
    }

    void strokeInOneBurst()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Pixels, corners);
        QFETCH(QStringList, drawn);
        Editor editor;
        QVERIFY(editor.activate());
        QVERIFY(editor.startDrawing(width, height));

        QWidget *view = editor.find<QWidget>("Boxi");
        Pixels screenPath;
        for (const QPoint &pixel : corners)
            screenPath.push_back(view->mapToGlobal(QPoint(pixel.x() * 6 + 3, pixel.y() * 6 + 3)));
        MouseWatch watch(editor.form->windowHandle());
        QCOMPARE(warpPointer(screenPath.front(), watch), QString());

        // The press, every move and the release reach the X server before the window looks.
        QCOMPARE(runXdotool(leftStrokeArguments(Pixels(screenPath.begin() + 1, screenPath.end()))), QString());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QTRY_COMPARE_WITH_TIMEOUT(watch.releases, 1, 10000);

        QCOMPARE(test::imageRows(editor.form->document().Boxi, width, height), drawn);
        QCOMPARE(editor.shownImage("Boxi"), drawn);
        QCOMPARE(editor.shownImage("PikkuBoxi"), drawn);
    }
};

QTEST_MAIN(TestFastStrokes)
#include "tst_fast_strokes.moc"

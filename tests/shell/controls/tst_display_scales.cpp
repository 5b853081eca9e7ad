// The pixel under the pointer at every display scale, on a real X server (Xvfb with no window
// manager; the clicks go through XTest, the screen is read back from the server). At a
// fractional scale a 6 x 6 block is 7.5 or 10.5 device pixels, so the device pixels at block
// edges are where what is shown and what is hit could part. Each device pixel along a row and a
// column across the first and the last blocks is clicked in turn: a left click must blacken
// exactly the block the screen shows there and name it in the status bar, a right click must
// whiten it again, and a click beside the view must change nothing. A stroke across block edges
// must blacken every device pixel it passed, and the field must meet the view on its edges. The
// scale comes from the run's environment (QT_SCALE_FACTOR, or Xft.dpi in the server's resources).
#include "shell/controls/device_grid.h"
#include "shell/app/application.h"
#include "support/shown_colours.h"
#include "support/window_mouse.h"
#include "support/x_pointer.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>

using namespace bitloom;
using namespace bitloom::test;

namespace {

constexpr int ImageWidth = 24;
constexpr int ImageHeight = 16;

QRgb rgbAt(const QImage &image, QPoint at) { return image.pixel(at) & 0xFFFFFF; }

// The black pixels of `image` within `area`, as their bounding rectangle, and whether they fill it.
struct BlackArea {
    QRect bounds;
    bool solid = true;
};

BlackArea blackIn(const QImage &image, const QRect &area)
{
    BlackArea black;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (rgbAt(image, {x, y}) == Black) {
                black.bounds |= QRect(x, y, 1, 1);
                ++count;
            }
    black.solid = count == black.bounds.width() * black.bounds.height();
    return black;
}

QList<QPoint> blackPixels(const Surface &surface, int width, int height)
{
    QList<QPoint> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (surface.pixel(x, y) != clWhite)
                pixels << QPoint(x, y);
    return pixels;
}

QString expectedCoordinates(QPoint pixel)
{
    return QStringLiteral("X: %1%2Y: %3")
        .arg(pixel.x())
        .arg(pixel.x() * ZoomFactor < 60 ? QStringLiteral("    ") : QStringLiteral("  "))
        .arg(pixel.y());
}

} // namespace

class TestDisplayScales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        configureApplication(*qApp);
        // The run names the scale it sets up; a setting Qt did not take would test scale 1 again.
        const qreal scale = qApp->primaryScreen()->devicePixelRatio();
        qInfo("display scale %g", scale);
        bool named = false;
        const double expected = qEnvironmentVariable("BITLOOM_EXPECTED_SCALE").toDouble(&named);
        QVERIFY2(named, "BITLOOM_EXPECTED_SCALE names no scale");
        QCOMPARE(scale, expected);
    }

    void clickPaintsTheBlockUnderThePointer_data()
    {
        QTest::addColumn<bool>("downTheView"); // a column of device pixels, or a row
        QTest::addColumn<int>("firstBlock"); // the line crosses this block and the next two
        // From the window's background into the view, and from the view onto the grey field.
        QTest::newRow("down the first block rows") << true << 0;
        QTest::newRow("across the first block columns") << false << 0;
        QTest::newRow("down the last block rows") << true << ImageHeight - 3;
        QTest::newRow("across the last block columns") << false << ImageWidth - 3;
    }

    void clickPaintsTheBlockUnderThePointer()
    {
        QFETCH(bool, downTheView);
        QFETCH(int, firstBlock);
        Editor editor;
        QVERIFY(editor.activate());
        QVERIFY(editor.startDrawing(ImageWidth, ImageHeight));
        const Document &document = editor.form->document();

        const qreal scale = editor.form->devicePixelRatioF();
        const QPoint windowOnScreen = windowOriginOnScreen(editor.form->winId());
        QVERIFY2(windowOnScreen.x() >= 0, "xdotool could not tell where the window is");
        // The line of device pixels (of the window) runs through the middle of block 1 of the
        // other direction, from two pixels beside the view, or from well inside the first block
        // it crosses, to two pixels beside the view, or to well inside the last.
        const QPoint viewOrigin = editor.find<QWidget>("Boxi")->mapTo(editor.form.get(), QPoint(0, 0));
        const int origin = downTheView ? viewOrigin.y() : viewOrigin.x();
        const int blocks = downTheView ? ImageHeight : ImageWidth;
        const int middleOfBlock1 = int(std::floor(((downTheView ? viewOrigin.x() : viewOrigin.y()) + 9) * scale));
        auto device = [&](int viewPixel) { return (origin + viewPixel) * scale; };
        const int first =
            firstBlock == 0 ? int(std::floor(device(0))) - 2 : int(std::ceil(device(firstBlock * ZoomFactor))) + 1;
        const int lastBlock = firstBlock + 3;
        const int last = lastBlock == blocks ? int(std::ceil(device(blocks * ZoomFactor))) + 1
                                             : int(std::floor(device(lastBlock * ZoomFactor))) - 1;
        const QRect wholeView(viewOrigin * scale - QPoint(2, 2),
                              QSize(ImageWidth * ZoomFactor, ImageHeight * ZoomFactor) * scale + QSize(4, 4));

        // The window's corner that holds the view, as the X server shows it.
        const QSize corner = QRect(QPoint(0, 0), QPoint(viewOrigin.x() + ImageWidth * ZoomFactor + 2,
                                                        viewOrigin.y() + ImageHeight * ZoomFactor + 2))
                                 .size();
        MouseWatch watch(editor.form->windowHandle());
        std::map<std::pair<int, int>, QRect> blockOnScreen; // each block's device pixels, as first seen
        for (int step = first; step <= last; ++step) {
            const QPoint device = downTheView ? QPoint(middleOfBlock1, step) : QPoint(step, middleOfBlock1);
            const QImage before = shownCorner(editor, corner);
            const bool onTheView = rgbAt(before, device) == White;
            QVERIFY2(
                onTheView || rgbAt(before, device) == Grey || rgbAt(before, device) == Silver,
                qPrintable(QStringLiteral("device pixel (%1, %2) shows neither the view nor what lies beside it: %3")
                               .arg(device.x())
                               .arg(device.y())
                               .arg(rgbAt(before, device), 6, 16, QLatin1Char('0'))));
            const QString where =
                QStringLiteral("device pixel (%1, %2) of the window, %3")
                    .arg(device.x())
                    .arg(device.y())
                    .arg(onTheView ? QStringLiteral("on the view") : QStringLiteral("beside the view"));

            QCOMPARE(click(watch, windowOnScreen + device, 1), QString());
            const QImage after = shownCorner(editor, corner);
            const QList<QPoint> black = blackPixels(document.Boxi, ImageWidth, ImageHeight);
            if (!onTheView) {
                QVERIFY2(black.isEmpty(), qPrintable(where + QStringLiteral(": the click painted a pixel")));
                QVERIFY2(after.copy(wholeView) == before.copy(wholeView),
                         qPrintable(where + QStringLiteral(": the view changed on the screen")));
                continue;
            }
            QVERIFY2(black.size() == 1, qPrintable(where + QStringLiteral(": %1 pixels painted").arg(black.size())));
            QVERIFY2(rgbAt(after, device) == Black,
                     qPrintable(where + QStringLiteral(": painted pixel (%1, %2), not the one under the pointer")
                                            .arg(black.front().x())
                                            .arg(black.front().y())));
            const BlackArea shown = blackIn(after, wholeView);
            QVERIFY2(shown.solid, qPrintable(where + QStringLiteral(": the black on the screen is not one block")));
            QRect &block = blockOnScreen[{black.front().x(), black.front().y()}];
            if (block.isNull())
                block = shown.bounds;
            QVERIFY2(shown.bounds == block,
                     qPrintable(where + QStringLiteral(": the block is shown in another place than before")));
            QCOMPARE(editor.status(0), expectedCoordinates(black.front()));

            QCOMPARE(click(watch, windowOnScreen + device, 3), QString());
            QVERIFY2(blackPixels(document.Boxi, ImageWidth, ImageHeight).isEmpty(),
                     qPrintable(where + QStringLiteral(": the right click did not whiten the block")));
            QVERIFY2(shownCorner(editor, corner).copy(wholeView) == before.copy(wholeView),
                     qPrintable(where + QStringLiteral(": the view is not as before on the screen")));
        }
        QCOMPARE(int(blockOnScreen.size()), 3);
    }

    // The field's edges are the view's, after OK has grown the panel: the device row above
    // the view and the column left of it show the window's background, never a line of the
    // field, and right of and below the view the field begins at once. Each edge is where the
    // grid puts it.
    void fieldMeetsTheView()
    {
        Editor editor;
        QVERIFY(editor.activate());
        editor.applySize(QString::number(ImageWidth), QString::number(ImageHeight));
        const qreal paintScale = editor.form->devicePixelRatioF();
        const QPoint viewOrigin = editor.find<QWidget>("Boxi")->mapTo(editor.form.get(), QPoint(0, 0));
        const int left = deviceEdge(viewOrigin.x(), paintScale);
        const int top = deviceEdge(viewOrigin.y(), paintScale);
        const int right = deviceEdge(viewOrigin.x() + ImageWidth * ZoomFactor, paintScale);
        const int bottom = deviceEdge(viewOrigin.y() + ImageHeight * ZoomFactor, paintScale);
        const QImage shown = shownCorner(
            editor, QSize(viewOrigin.x() + ImageWidth * ZoomFactor + 4, viewOrigin.y() + ImageHeight * ZoomFactor + 4));
        // What is wrong with device pixel `at`, which should show `colour`: nothing, or a text.
        auto wrong = [&](QPoint at, QRgb colour, const char *what) {
            if (rgbAt(shown, at) == colour)
                return QString();
            return QStringLiteral("device pixel (%1, %2), %3, shows %4")
                .arg(at.x())
                .arg(at.y())
                .arg(QLatin1String(what))
                .arg(rgbAt(shown, at), 6, 16, QLatin1Char('0'));
        };
        for (int x = left - 1; x <= right; ++x) {
            QCOMPARE(wrong({x, top - 1}, Silver, "above the view"), QString());
            QCOMPARE(wrong({x, bottom}, x < left ? Silver : Grey, "below the view"), QString());
            if (x >= left && x < right) {
                QCOMPARE(wrong({x, top}, White, "the view's first row"), QString());
                QCOMPARE(wrong({x, bottom - 1}, White, "the view's last row"), QString());
            }
        }
        for (int y = top; y < bottom; ++y) {
            QCOMPARE(wrong({left - 1, y}, Silver, "left of the view"), QString());
            QCOMPARE(wrong({left, y}, White, "the view's first column"), QString());
            QCOMPARE(wrong({right - 1, y}, White, "the view's last column"), QString());
            QCOMPARE(wrong({right, y}, Grey, "right of the view"), QString());
        }
    }

    // A stroke across several block edges, one device pixel a move, diagonally so that it
    // crosses the column and the row edges at different moves: every device pixel it passed
    // shows black, the image holds exactly the blocks it passed, and they show on the grid.
    void dragPaintsTheBlocksItPasses()
    {
        Editor editor;
        QVERIFY(editor.activate());
        QVERIFY(editor.startDrawing(ImageWidth, ImageHeight));
        const Document &document = editor.form->document();
        const qreal paintScale = editor.form->devicePixelRatioF();
        const QPoint windowOnScreen = windowOriginOnScreen(editor.form->winId());
        QVERIFY2(windowOnScreen.x() >= 0, "xdotool could not tell where the window is");
        const QPoint viewOrigin = editor.find<QWidget>("Boxi")->mapTo(editor.form.get(), QPoint(0, 0));
        auto blockOnScreen = [&](QPoint block) {
            const QPoint from = viewOrigin + block * ZoomFactor;
            return QRect(QPoint(deviceEdge(from.x(), paintScale), deviceEdge(from.y(), paintScale)),
                         QPoint(deviceEdge(from.x() + ZoomFactor, paintScale) - 1,
                                deviceEdge(from.y() + ZoomFactor, paintScale) - 1));
        };
        // From the first device pixel of block (0, 0) across four blocks each way, and a third of
        // a block further down than across.
        const QPoint start = blockOnScreen({0, 0}).topLeft() + QPoint(0, int(2 * paintScale));
        const int moves = int(4 * ZoomFactor * paintScale);
        QList<QPoint> path;
        for (int move = 0; move <= moves; ++move)
            path << start + QPoint(move, move);

        MouseWatch watch(editor.form->windowHandle());
        const int released = watch.releases;
        auto at = [&](QPoint device) {
            const QPoint screen = windowOnScreen + device;
            return QStringLiteral("%1 %2").arg(screen.x()).arg(screen.y());
        };
        QCOMPARE(hand(QStringLiteral("press %1 1").arg(at(path.front()))), QString());
        for (const QPoint &device : path.mid(1))
            QCOMPARE(hand(QStringLiteral("move ") + at(device)), QString());
        QCOMPARE(hand(QStringLiteral("release %1 1").arg(at(path.back()))), QString());
        QVERIFY(QTest::qWaitFor([&] { return watch.releases > released; }, 10000));
        QTest::qWait(20);

        const QSize corner(viewOrigin.x() + ImageWidth * ZoomFactor + 2, viewOrigin.y() + ImageHeight * ZoomFactor + 2);
        const QImage shown = shownCorner(editor, corner);
        for (const QPoint &device : path)
            QVERIFY2(rgbAt(shown, device) == Black,
                     qPrintable(QStringLiteral("device pixel (%1, %2), passed by the stroke, is not black")
                                    .arg(device.x())
                                    .arg(device.y())));
        QRegion painted;
        for (const QPoint &block : blackPixels(document.Boxi, ImageWidth, ImageHeight)) {
            const QRect onScreen = blockOnScreen(block);
            QVERIFY2(std::any_of(path.begin(), path.end(), [&](QPoint device) { return onScreen.contains(device); }),
                     qPrintable(QStringLiteral("block (%1, %2) is painted but the stroke did not pass it")
                                    .arg(block.x())
                                    .arg(block.y())));
            painted += onScreen;
        }
        const QRect wholeView(QPoint(deviceEdge(viewOrigin.x(), paintScale), deviceEdge(viewOrigin.y(), paintScale)),
                              QPoint(deviceEdge(viewOrigin.x() + ImageWidth * ZoomFactor, paintScale) - 1,
                                     deviceEdge(viewOrigin.y() + ImageHeight * ZoomFactor, paintScale) - 1));
        for (int y = wholeView.top(); y <= wholeView.bottom(); ++y)
            for (int x = wholeView.left(); x <= wholeView.right(); ++x)
                QVERIFY2((rgbAt(shown, {x, y}) == Black) == painted.contains(QPoint(x, y)),
                         qPrintable(QStringLiteral("device pixel (%1, %2) shows %3, the image's blocks say otherwise")
                                        .arg(x)
                                        .arg(y)
                                        .arg(rgbAt(shown, {x, y}), 6, 16, QLatin1Char('0'))));
        // The coordinates name the block under the stroke's end.
        QPoint end(-1, -1);
        for (int y = 0; y < ImageHeight; ++y)
            for (int x = 0; x < ImageWidth; ++x)
                if (blockOnScreen({x, y}).contains(path.back()))
                    end = QPoint(x, y);
        QCOMPARE(editor.status(0), expectedCoordinates(end));
    }

private:
    // The top-left `size` of the window (in its own pixels), read back from the X server.
    static QImage shownCorner(const Editor &editor, QSize size)
    {
        QCoreApplication::processEvents();
        return editor.form->screen()->grabWindow(editor.form->winId(), 0, 0, size.width(), size.height()).toImage();
    }

    // Where the X server has the window's top-left corner, in device pixels of the screen.
    static QPoint windowOriginOnScreen(WId window)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral(XDOTOOL),
                      {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
        if (!xdotool.waitForFinished(10000))
            return {-1, -1};
        QPoint origin(-1, -1);
        for (const QByteArray &line : xdotool.readAllStandardOutput().split('\n')) {
            if (line.startsWith("X="))
                origin.setX(line.mid(2).toInt());
            else if (line.startsWith("Y="))
                origin.setY(line.mid(2).toInt());
        }
        return origin;
    }

    // One click of X button `button` (1 left, 3 right) at `screen`, after the pointer has
    // moved there; returns once the window has seen the release and painted what it changed.
    QString click(const MouseWatch &watch, QPoint screen, int button)
    {
        const int released = watch.releases;
        const QString sent = hand(QStringLiteral("%1 %2 %3").arg(screen.x()).arg(screen.y()).arg(button));
        if (!sent.isEmpty())
            return sent;
        if (!QTest::qWaitFor([&] { return watch.releases > released; }, 10000))
            return QStringLiteral("the window never saw the release at (%1, %2)").arg(screen.x()).arg(screen.y());
        QTest::qWait(20);
        return {};
    }

    // One command of the XTest hand (support/x_hand.py); returns once the X server has taken it.
    QString hand(const QString &command)
    {
        if (m_hand.state() == QProcess::NotRunning) {
            m_hand.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_hand.start(QStringLiteral(SYSTEM_PYTHON3), {QStringLiteral(X_HAND)});
            if (!m_hand.waitForStarted(10000))
                return QStringLiteral("the XTest hand did not start: %1").arg(m_hand.errorString());
        }
        m_hand.write((command + QLatin1Char('\n')).toLatin1());
        while (!m_hand.canReadLine())
            if (!m_hand.waitForReadyRead(10000))
                return QStringLiteral("the XTest hand did not do \"%1\": %2").arg(command, m_hand.errorString());
        const QByteArray answer = m_hand.readLine();
        if (answer != "ok\n")
            return QStringLiteral("the XTest hand answered %1").arg(QString::fromLocal8Bit(answer));
        return {};
    }

    QProcess m_hand;
};

QTEST_MAIN(TestDisplayScales)
#include "tst_display_scales.moc"

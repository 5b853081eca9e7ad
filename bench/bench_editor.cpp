// Benchmarks of the editor's hot paths: encoding, a worst-case flood fill, and a pen drag
// through the real view, painting included.
#include "document/wbmp.h"
#include "shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace bitloom;

namespace {

// Adds up the area that paint events of one widget cover.
class PaintedArea : public QObject {
public:
    long long pixels = 0;
    int events = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += static_cast<long long>(rect.width()) * rect.height();
            ++events;
        }
        return false;
    }
};

Document fullImage()
{
    Document document;
    document.ImageWidth = MaxImageWidth;
    document.ImageHeight = MaxImageHeight;
    document.ByteCount = MaxImageWidth / 8 * MaxImageHeight;
    document.WbmpData.resize(static_cast<std::size_t>(document.ByteCount));
    document.ImageRect = Rect{0, 0, MaxImageWidth, MaxImageHeight};
    for (int y = 0; y < MaxImageHeight; ++y)
        for (int x = 0; x < MaxImageWidth; ++x)
            document.Boxi.setPixel(x, y, (x * 7 + y * 3) % 5 ? clWhite : clBlack);
    return document;
}

} // namespace

class BenchEditor : public QObject {
    Q_OBJECT

private slots:
    void encodeFullImage()
    {
        Document document = fullImage();
        QBENCHMARK { EncodeWbmpData(document); }
        QCOMPARE(document.WbmpData.size(), std::size_t(960));
    }

    void floodFillWholeImage()
    {
        Surface surface;
        Colour over = clWhite;
        QBENCHMARK
        {
            surface.setBrushColour(over == clWhite ? clBlack : clWhite);
            surface.floodFill(48, 40, over, Surface::Bounds);
            over = over == clWhite ? clBlack : clWhite;
        }
        QCOMPARE(surface.takeChangedRect().isEmpty(), false);
    }

    void penDragThroughTheView()
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QLineEdit *>(QStringLiteral("Leveys"))->setText(QStringLiteral("96"));
        form.findChild<QLineEdit *>(QStringLiteral("Korkeus"))->setText(QStringLiteral("80"));
        form.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        form.findChild<QToolButton *>(QStringLiteral("Pen"))->click();
        QWidget *view = form.findChild<QWidget *>(QStringLiteral("Boxi"));
        const QPoint origin = view->mapTo(&form, QPoint(0, 0));
        QCoreApplication::processEvents();

        PaintedArea painted;
        view->installEventFilter(&painted);
        constexpr int Moves = 1000;
        QWindow *window = form.windowHandle();
        int round = 0;
        QBENCHMARK
        {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, origin + QPoint(3, 3 + 6 * (round % 80)));
            for (int move = 1; move <= Moves; ++move) {
                // A zig-zag over the whole view, one pixel further on each move.
                const int x = move % 192 < 96 ? move % 96 : 95 - move % 96;
                const int y = (move / 96 + round) % 80;
                QTest::mouseMove(window, origin + QPoint(x * 6 + 3, y * 6 + 3));
                QCoreApplication::processEvents(); // paint as the user would see it
            }
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, origin + QPoint(3, 3));
            ++round;
        }
        const double wholeView = 576.0 * 480.0;
        qInfo("per move: %.1f view pixels repainted on average (%.3f%% of the view), %d paint events in %d rounds of "
              "%d moves",
              double(painted.pixels) / (double(round) * Moves),
              100.0 * double(painted.pixels) / (double(round) * Moves) / wholeView, painted.events, round, Moves);
    }
};

QTEST_MAIN(BenchEditor)
#include "bench_editor.moc"

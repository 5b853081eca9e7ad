// Where a repaint can fall short of the screen, a view asks for each repaint one logical pixel
// wider, and the part beyond its own edges is repainted by whatever is around it: the widget just
// inside the window, or the window itself. This program runs at QT_SCALE_FACTOR=1.1, where Qt 6.4
// paints at a rounded scale, and at 1.5 with BITLOOM_FRAME_BETWEEN_DEVICE_PIXELS set, where Qt
// paints at the exact scale and only the window's frame (the offscreen platform's, 2 device
// pixels, 1 logical) falls between device pixels, as a title bar Qt draws itself can.
#include "shell/controls/device_grid.h"
#include "shell/controls/surface_view.h"

#include <QFrame>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>

#include <cmath>

using namespace bitloom;

namespace {

// The region of every paint one widget gets.
class PaintedRegion : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

enum class Place { InAPanel, InTheWindow, AWindowOfItsOwn };

} // namespace

class TestSurfaceView : public QObject {
    Q_OBJECT

private slots:
    void repaintsAroundItsEdges_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QPoint>("beyondTheFirstBlock"); // in the widget expected to repaint it
        // As in the main window: window, client area, panel, view; the client area repaints.
        QTest::newRow("in a panel of the client area") << Place::InAPanel << QPoint(19, 19);
        QTest::newRow("straight in the window") << Place::InTheWindow << QPoint(9, 9);
        // Nothing is around it: its own repaint, clipped to itself, is all, a logical pixel past
        // the block on its right and bottom.
        QTest::newRow("a window of its own") << Place::AWindowOfItsOwn << QPoint(6, 6);
    }

    void repaintsAroundItsEdges()
    {
        QFETCH(Place, place);
        QFETCH(QPoint, beyondTheFirstBlock);
        Surface surface;
        QWidget window;
        window.resize(620, 520);
        auto *client = new QWidget(&window);
        client->setGeometry(0, 0, 620, 520);
        auto *panel = new QFrame(client);
        panel->setGeometry(20, 20, 60, 60);
        SurfaceView *view = nullptr;
        std::unique_ptr<SurfaceView> alone;
        QWidget *around = nullptr;
        switch (place) {
        case Place::InAPanel:
            view = new SurfaceView(surface, 6, panel);
            around = client;
            break;
        case Place::InTheWindow:
            delete client;
            view = new SurfaceView(surface, 6, &window);
            view->move(10, 10);
            around = &window;
            break;
        case Place::AWindowOfItsOwn:
            alone = std::make_unique<SurfaceView>(surface, 6, nullptr);
            view = alone.get();
            around = view;
            break;
        }
        QWidget *shown = view->window();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        if (qEnvironmentVariableIsSet("BITLOOM_FRAME_BETWEEN_DEVICE_PIXELS")) {
            const QWindow *handle = shown->windowHandle();
            const qreal scale = handle->devicePixelRatio();
            const qreal frameTop = handle->frameMargins().top() * scale;
            QVERIFY2(view->devicePixelRatioF() == scale, "set-up: Qt paints at the window's own scale");
            QVERIFY2(frameTop != std::floor(frameTop), "set-up: the frame's top falls between device pixels");
        }
        QVERIFY2(repaintsCanFallShort(*view), "set-up: a scale where a repaint can fall short of the screen");
        QCoreApplication::processEvents();

        PaintedRegion painted;
        around->installEventFilter(&painted);
        surface.setPixel(0, 0, clBlack);
        view->repaintChanged();
        QCoreApplication::processEvents();
        QVERIFY2(painted.region.contains(beyondTheFirstBlock),
                 qPrintable(QStringLiteral("repainted: %1 rectangles within (%2, %3) %4 x %5")
                                .arg(painted.region.rectCount())
                                .arg(painted.region.boundingRect().x())
                                .arg(painted.region.boundingRect().y())
                                .arg(painted.region.boundingRect().width())
                                .arg(painted.region.boundingRect().height())));
    }
};

QTEST_MAIN(TestSurfaceView)
#include "tst_surface_view.moc"

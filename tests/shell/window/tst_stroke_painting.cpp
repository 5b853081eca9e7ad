// What a pen stroke paints, and in which order: the view's block and the preview's pixel go to
// the screen in a paint of their own, before the coordinates under them; a burst of moves is
// painted as one; texts that stay the same are not painted again, and the status bar is not laid
// out anew for a text.
#include "support/window_mouse.h"

#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace bitloom;
using test::Editor;

namespace {

QPoint centreOf(int x, int y) { return {x * 6 + 3, y * 6 + 3}; }

// The paints of the watched widgets with their rectangles, their layout requests, and the
// window's update requests, each of which paints and flushes what is waiting.
class PaintLog : public QObject {
public:
    QStringList entries;

    void watch(QWidget *widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QString name = watched->objectName();
        if (event->type() == QEvent::UpdateRequest) {
            entries << QStringLiteral("update");
        } else if (event->type() == QEvent::LayoutRequest) {
            entries << name + QStringLiteral(" layout");
        } else if (event->type() == QEvent::Paint) {
            const QRect rect = static_cast<QPaintEvent *>(event)->rect();
            entries << QStringLiteral("%1 %2,%3 %4x%5")
                           .arg(name)
                           .arg(rect.x())
                           .arg(rect.y())
                           .arg(rect.width())
                           .arg(rect.height());
        }
        return false;
    }
};

// The editor with a 20 x 10 image and the pen pressed down on pixel (0, 0), everything painted.
struct Stroke : Editor {
    PaintLog log;

    Stroke()
    {
        applySize(QStringLiteral("20"), QStringLiteral("10"));
        mouse.clickWidget(find<QToolButton>("Pen"));
        mouse.press(Qt::LeftButton, centreOf(0, 0));
        settle();
        log.watch(form.get());
        for (const char *name : {"Boxi", "PikkuBoxi", "StatusBar", "StatusPanel0", "StatusPanel1", "StatusPanel2"})
            log.watch(find<QWidget>(name));
    }

    static void settle()
    {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    // A move the window system reports, handled at once but with nothing posted processed yet.
    void reportMove(QPoint at)
    {
        QWindow *window = form->windowHandle();
        const QPoint position = mouse.windowPosition(at);
        qt_handleMouseEvent(window, position, window->mapToGlobal(position), Qt::LeftButton, Qt::NoButton,
                            QEvent::MouseMove, Qt::NoModifier, ++QTest::lastMouseTimestamp);
    }
};

} // namespace

class TestStrokePainting : public QObject {
    Q_OBJECT

private slots:
    // One move, then a burst of moves that wait for the window together: the view and the
    // preview are painted first, alone; the coordinates, already the panel's text, follow in
    // the next paint; nothing else of the status bar is laid out or painted.
    void theMarkGoesFirst_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QStringList>("paints");
        QTest::addColumn<QString>("coordinates");
        // The label is not opaque: the window and the status bar under it are painted with it.
        const QStringList coordinatesPainted{"update", "MainForm 0,519 70x19", "StatusBar 0,1 70x19",
                                             "StatusPanel0 0,0 70x19"};
        QTest::newRow("one move") << 1 << QStringList{"update", "Boxi 6,0 6x6", "PikkuBoxi 1,0 1x1"} + coordinatesPainted
                                  << "X: 1    Y: 0";
        // Along row 0 and down column 19: one rectangle around all of it in each view.
        QTest::newRow("a burst of 28 moves")
            << 28 << QStringList{"update", "Boxi 6,0 114x60", "PikkuBoxi 1,0 19x10"} + coordinatesPainted
            << "X: 19  Y: 9";
    }

    void theMarkGoesFirst()
    {
        QFETCH(int, moves);
        QFETCH(QStringList, paints);
        QFETCH(QString, coordinates);
        Stroke stroke;
        for (int move = 1; move <= moves; ++move)
            stroke.reportMove(move < 20 ? centreOf(move, 0) : centreOf(19, move - 19));
        QCOMPARE(stroke.status(0), coordinates);
        Stroke::settle();
        QCOMPARE(stroke.log.entries, paints);
        QCOMPARE(stroke.status(0), coordinates);
        QCOMPARE(stroke.status(1), QStringLiteral("Modified"));
        QCOMPARE(stroke.shownImage("Boxi"), test::imageRows(stroke.form->document().Boxi, 20, 10));
    }
};

QTEST_MAIN(TestStrokePainting)
#include "tst_stroke_painting.moc"

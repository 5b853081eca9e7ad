// The drawing-latency bench's yardstick built the plain Qt way: a widget showing a 96 x 80 image
// in 6 x 6 blocks that sets the pixel under a left-button move and asks for that block's
// repaint. With --status it does what the editor does on each move besides: the preview's pixel
// in a 1:1 view and the coordinates in a status bar's label, all in a QMainWindow.
#include "pen_target.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include <cstring>
#include <functional>

namespace {

class ImageView : public QWidget {
public:
    ImageView(const QImage &image, int zoom, QWidget *parent = nullptr) : QWidget(parent), m_image(image), m_zoom(zoom)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(image.size() * zoom);
    }

    std::function<void(QPoint)> onPixel; // a left-button press or move over a pixel

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        for (int y = area.top() / m_zoom; y <= area.bottom() / m_zoom; ++y)
            for (int x = area.left() / m_zoom; x <= area.right() / m_zoom; ++x)
                painter.fillRect(x * m_zoom, y * m_zoom, m_zoom, m_zoom,
                                 m_image.pixelIndex(x, y) ? Qt::black : Qt::white);
    }
    void mousePressEvent(QMouseEvent *event) override { mouseMoveEvent(event); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        if (event->buttons().testFlag(Qt::LeftButton) && rect().contains(at) && onPixel)
            onPixel(QPoint(at.x() / m_zoom, at.y() / m_zoom)); // QPoint's own division rounds
    }

private:
    const QImage &m_image;
    int m_zoom;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Every move reaches the widget, as in the editor.
    application.setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    bool status = false;
    bool atOnce = false;
    for (int i = 1; i < argc; ++i) {
        status = status || std::strcmp(argv[i], "--status") == 0;
        atOnce = atOnce || std::strcmp(argv[i], "--at-once") == 0;
    }

    constexpr int Zoom = 6;
    QImage image(96, 80, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    if (!status) {
        ImageView view(image, Zoom);
        view.onPixel = [&](QPoint pixel) {
            image.setPixel(pixel, 1);
            if (atOnce)
                view.repaint(QRect(pixel * Zoom, QSize(Zoom, Zoom)));
            else
                view.update(QRect(pixel * Zoom, QSize(Zoom, Zoom)));
        };
        return bench::runPenTarget(argc, argv, view, view, Zoom);
    }
    QMainWindow window;
    auto *client = new QWidget;
    auto *view = new ImageView(image, Zoom, client);
    view->move(10, 15);
    auto *preview = new ImageView(image, 1, client);
    preview->move(600, 15);
    client->setFixedSize(720, 510);
    window.setCentralWidget(client);
    auto *coordinates = new QLabel(QStringLiteral("X:      Y:"));
    window.statusBar()->addWidget(coordinates);
    view->onPixel = [&](QPoint pixel) {
        image.setPixel(pixel, 1);
        view->update(QRect(pixel * Zoom, QSize(Zoom, Zoom)));
        preview->update(QRect(pixel, QSize(1, 1)));
        coordinates->setText(QStringLiteral("X: %1  Y: %2").arg(pixel.x()).arg(pixel.y()));
    };
    return bench::runPenTarget(argc, argv, window, *view, Zoom);
}

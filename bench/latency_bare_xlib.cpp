// The floor of the drawing-latency bench: a bare Xlib window of 96 x 80 blocks that fills the
// block under each left-button press and move at once. "--scale N" makes each block N times as
// wide, as a display scale would. Prints "ready X Y BLOCK" once the window is on the screen.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char *argv[])
{
    int scale = 1;
    // Stops one short of the end so that a value follows the option.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--scale") == 0)
            scale = std::atoi(argv[i + 1]);
    const int block = 6 * scale;
    constexpr int Columns = 96;
    constexpr int Rows = 80;

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "latency_bare_xlib: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, Columns * block, Rows * block, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    // Button1MotionMask reports motion only while the left button is down, so MotionNotify needs
    // no button check. Selected before mapping, or the first Expose could be missed.
    XSelectInput(display, window, ExposureMask | ButtonPressMask | Button1MotionMask);
    XMapWindow(display, window);
    GC black = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, black, BlackPixel(display, screen));
    // Row by row, one flag a block. The server need not keep the window's contents, so Expose
    // redraws from here.
    std::vector<bool> painted(Columns * Rows);
    bool announced = false;

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        int x = 0;
        int y = 0;
        switch (event.type) {
        case Expose:
            for (int row = 0; row < Rows; ++row)
                for (int column = 0; column < Columns; ++column)
                    if (painted[row * Columns + column])
                        XFillRectangle(display, window, black, column * block, row * block, block, block);
            XFlush(display);
            // A count of 0 marks the last Expose of a series, so the line is printed after the
            // whole window has been handled.
            if (!announced && event.xexpose.count == 0) {
                Window child;
                XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
                std::printf("ready %d %d %d\n", x, y, block);
                // Into a pipe stdout is buffered, and a reader waiting for the line would not get
                // it.
                std::fflush(stdout);
                announced = true;
            }
            continue;
        case ButtonPress:
            if (event.xbutton.button != Button1)
                continue;
            x = event.xbutton.x;
            y = event.xbutton.y;
            break;
        case MotionNotify:
            x = event.xmotion.x;
            y = event.xmotion.y;
            break;
        default:
            continue;
        }
        // A drag that leaves the window still reports positions, which would index outside
        // painted. Tested before dividing, since -1 / 6 is 0 and would pass for column 0.
        if (x < 0 || y < 0 || x >= Columns * block || y >= Rows * block)
            continue;
        const int column = x / block;
        const int row = y / block;
        painted[row * Columns + column] = true;
        XFillRectangle(display, window, black, column * block, row * block, block, block);
        // With more events queued, XNextEvent returns without sending the request, so the fill
        // would wait.
        XFlush(display);
    }
}

// Start-up probe: shows a window, then prints when it was first exposed (CLOCK_REALTIME in
// nanoseconds) and the resident memory, and exits. Built twice: with the editor's main window
// with an empty QMainWindow, and with a QMainWindow holding one line of text (which, unlike
// the empty one, pays for loading the fonts), so that all start the same way.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>

#ifdef PROBE_EDITOR
#include "shell/platform/application.h"
#include "shell/window/main_form.h"
using ProbeWindow = bitloom::TMainForm;
#else
using ProbeWindow = QMainWindow;
#endif

namespace {

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

class ExposeWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && !m_done) {
            m_done = true;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            // Let the first paint finish before reading the memory.
            const long long shown = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
            QTimer::singleShot(0, [shown] {
                std::printf("shown_ns=%lld rss_kb=%ld\n", shown, residentKilobytes());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef PROBE_EDITOR
    bitloom::configureApplication(application);
#endif
    ProbeWindow window;
#ifndef PROBE_EDITOR
    window.resize(729, 539);
    window.setWindowTitle(QStringLiteral(" Bitloom"));
#endif
#ifdef PROBE_TEXT
    window.setCentralWidget(new QLabel(QStringLiteral("Zoom: 600%")));
#endif
    ExposeWatch watch;
    window.winId();
    window.windowHandle()->installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}

// Start-up probe: shows a window, then prints when it was first exposed (CLOCK_REALTIME in
// nanoseconds) and the resident memory, and exits. Built five times, so that all start the same
// way: with the editor's main window; with the same window content built the plain Qt way
// (PlainEditorWindow), the yardstick of the editor's start; with an empty QMainWindow; with a
// QMainWindow holding one line of text (which, unlike the empty one, pays for loading the
// fonts); and with a QMainWindow that has a menu bar and a status bar.
// With the argument --exit-at-map it ends the process the moment the window is first exposed,
// printing nothing, so that an instruction count (callgrind) covers the start and nothing else;
// with --exit-after-paint it ends once the first paint that follows is done, so that a count
// shows whether work was only moved from before the map to before the first paint.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#ifdef PROBE_EDITOR
#include "shell/app/application.h"
#include "shell/window_system/application_arguments.h"
#include "shell/window/main_form.h"
using ProbeWindow = bitloom::TMainForm;
#elif defined(PROBE_PLAIN_EDITOR)
#include "plain_editor_window.h"
using ProbeWindow = PlainEditorWindow;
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
    enum class Exit { AfterReport, AtMap, AfterPaint };
    explicit ExposeWatch(Exit exit) : m_exit(exit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && !m_done) {
            m_done = true;
            if (m_exit == Exit::AtMap)
                _exit(0);
            if (m_exit == Exit::AfterPaint) {
                // The expose paints the window before the event loop runs again.
                QTimer::singleShot(0, [] { _exit(0); });
                return false;
            }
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
    Exit m_exit;
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    ExposeWatch::Exit ending = ExposeWatch::Exit::AfterReport;
    if (argc > 1 && std::strcmp(argv[1], "--exit-at-map") == 0)
        ending = ExposeWatch::Exit::AtMap;
    else if (argc > 1 && std::strcmp(argv[1], "--exit-after-paint") == 0)
        ending = ExposeWatch::Exit::AfterPaint;
#ifdef PROBE_EDITOR
    bitloom::ApplicationArguments arguments(argc, argv);
    QApplication application(arguments.argc(), arguments.argv());
#else
    QApplication application(argc, argv);
#endif
#ifdef PROBE_EDITOR
    bitloom::configureApplication(application, arguments.userChoseStyle());
#endif
    ProbeWindow window;
#if !defined(PROBE_EDITOR) && !defined(PROBE_PLAIN_EDITOR)
    window.resize(729, 539);
    window.setWindowTitle(QStringLiteral(" Bitloom"));
#endif
#ifdef PROBE_TEXT
    window.setCentralWidget(new QLabel(QStringLiteral("Zoom: 600%")));
#endif
#ifdef PROBE_MENU_BAR
    window.menuBar();
    window.statusBar();
#endif
    ExposeWatch watch(ending);
    window.winId();
    window.windowHandle()->installEventFilter(&watch);
    window.show();
#ifdef PROBE_PLAIN_EDITOR
    // As the editor does when shown: without a window manager nothing else would give the
    // window the keyboard, and the first paint would show no focused entry.
    window.activateWindow();
#endif
    return QApplication::exec();
}

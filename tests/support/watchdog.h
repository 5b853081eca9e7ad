#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace bitloom::test {

// Guards a test that runs a modal loop, for as long as it lives. A dialog still open after
// `dialogLimit` is rejected, so that the test ends on its own checks; if the window's thread
// itself is stuck (a loop that no longer answers), a thread of its own aborts the process after
// `processLimit`, so that a freeze fails the run instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds dialogLimit = std::chrono::seconds(5),
                      std::chrono::milliseconds processLimit = std::chrono::seconds(10))
        : m_what(QTest::currentTestFunction() ? QTest::currentTestFunction() : "a test"),
          m_thread([this, processLimit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_released.wait_for(lock, processLimit, [this] { return m_done; })) {
                  std::fprintf(stderr, "%s: the window's thread stopped answering; aborting\n", m_what.c_str());
                  std::fflush(stderr);
                  std::abort();
              }
          })
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_timer.start(dialogLimit);
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_released.notify_one();
        m_thread.join();
    }

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_done = false;
    QTimer m_timer;
    std::thread m_thread; // last: starts once the members it uses exist
};

} // namespace bitloom::test

#pragma once
// Shared by the start-up benchmarks: when `widget` has painted for the first time, print the time
// since the launch stamp given on the command line (nanoseconds of the real-time clock, taken by
// the script just before it started the program) and the peak memory, then quit.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

class FirstPaint : public QObject
{
  public:
    FirstPaint(QWidget *widget, long long launchNanoseconds) : m_launch(launchNanoseconds)
    {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Measured once the paint has run, so the first frame is really drawn.
            QTimer::singleShot(0, [this] { report(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void report()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const long long nanoseconds = now.tv_sec * 1000000000LL + now.tv_nsec;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%.3f %ld\n", (nanoseconds - m_launch) / 1e6, usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    long long m_launch;
    bool m_done = false;
};

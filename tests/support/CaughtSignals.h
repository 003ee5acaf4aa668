#pragma once
// Whether a running process catches a signal (its handler is installed), read from
// /proc/<pid>/status, so that a test sends the signal only once the program is ready for it.

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace zuno::test
{

inline bool catchesSignal(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask >> (signalNumber - 1)) & 1u;
        }
    }
    return false;
}

inline bool waitUntilCatching(qint64 pid, int signalNumber, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!catchesSignal(pid, signalNumber)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace zuno::test

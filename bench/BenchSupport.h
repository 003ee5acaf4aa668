#pragma once
// What the palette benchmarks share: the median of their rounds, the offscreen Qt platform when the
// caller chose none (they run on machines without a display), and a tree of many small files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <random>
#include <vector>

namespace zuno::bench
{

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Before the QApplication is made.
inline void offscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// `files` files of 0..8 KiB filled with `fill`, 100 to a folder, folders ten to a parent, so the tree
// has depth as well as breadth; the same sizes on every run. The bytes written, or -1 when a file
// could not be made.
inline qint64 makeSmallFileTree(const QString &root, int files, char fill)
{
    std::mt19937 randomSeed(12345);
    std::uniform_int_distribution<int> size(0, 8191);
    qint64 bytes = 0;
    const QByteArray block(8192, fill);
    for (int i = 0; i < files; ++i) {
        const int folder = i / 100;
        const QString dir = QStringLiteral("%1/%2/%3").arg(root).arg(folder / 10).arg(folder % 10);
        if (i % 100 == 0)
            QDir().mkpath(dir);
        QFile file(QStringLiteral("%1/f%2").arg(dir).arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        const int n = size(randomSeed);
        file.write(block.constData(), n);
        bytes += n;
    }
    return bytes;
}

} // namespace zuno::bench

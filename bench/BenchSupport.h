#pragma once
// What the palette benchmarks share: the median of their rounds, and the offscreen Qt platform when
// the caller chose none (they run on machines without a display).

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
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

} // namespace zuno::bench

// The total size of a tree of many small files, worked out by the palette's total-size tool with
// its progress window up, against `du -sb` of the same tree in the same run (interleaved rounds,
// warm cache). Also presses the progress window's cancel during a run and times how soon it stops.
//
// usage: total_size_bench [files, default 100000] [rounds, default 3]   (QT_QPA_PLATFORM=offscreen
// is set when no platform is chosen)
#include "bench/BenchSupport.h"
#include "extension/palette/core/SystemKeyLookup.h"
#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/gui/Form4.h"
#include "extension/tools/gui/TotalSizeTool.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace zuno;

namespace
{

using zuno::bench::median;

// Times one `du -sb` of the tree, including the child's start-up, and hands back its trimmed
// standard output only when `output` is not null.
double duSeconds(const QString &root, QString *output)
{
    QElapsedTimer clock;
    clock.start();
    QProcess du;
    du.start(QStringLiteral("du"), {QStringLiteral("-sb"), root});
    // A timeout of -1 waits as long as du takes, so a large tree is not cut off by the default
    // wait.
    du.waitForFinished(-1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (output)
        *output = QString::fromUtf8(du.readAllStandardOutput()).trimmed();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    zuno::bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    std::printf("building %d files ...\n", files);
    // The fixed seed gives the same sizes on every run. `bytes` counts file contents only, and the
    // tool's total is checked against it below.
    const qint64 bytes = zuno::bench::makeSmallFileTree(tree, files, 'b');
    if (bytes < 0) {
        std::fprintf(stderr, "cannot build the tree\n");
        return 1;
    }
    QString duText;
    // This untimed first du brings the tree's entries into the cache, so every timed round runs
    // warm. Its output is the text shown in the report.
    duSeconds(tree, &duText); // warm the cache

    // The palette is given the work folder as its program folder below, so it finds this five-line
    // settings file there when it loads.
    QFile ini(work.filePath(QStringLiteral("ZunoEx.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("\" 600\"\r\n\" 600\"\r\n\" False\"\r\n\" False\"\r\n\" 0\"\r\n");
    ini.close();
    FakePlatform platform;
    SystemKeyLookup keys;
    ExpandForm palette(platform, keys, work.path());
    if (!palette.Form_Load(QStringLiteral("@MzcyYpbzfi@")))
        return 1;
    palette.show();
    auto *tool = dynamic_cast<TotalSizeTool *>(palette.tool(PaletteButton::FFVolume));

    std::vector<double> duTimes, toolTimes, ratios;
    int updates = 0;
    // Each round times du first and then the tool, and keeps their ratio. For example, du at 0.40
    // s and the tool at 0.52 s give 1.30, inside the 1.5 goal.
    for (int round = 0; round < rounds; ++round) {
        duTimes.push_back(duSeconds(tree, nullptr));
        // Cleared in every round, so the message printed after the loop comes from the last run.
        platform.messages.clear();
        QElapsedTimer clock;
        clock.start();
        tool->FFVolume_OLEDragDrop({tree});
        toolTimes.push_back(clock.nsecsElapsed() / 1e9);
        updates = tool->progressUpdates();
        ratios.push_back(toolTimes.back() / duTimes.back());
        // A wrong total ends the benchmark before any time is reported.
        if (tool->lastTotal() != bytes) {
            std::fprintf(stderr, "wrong total %lld, expected %lld\n", static_cast<long long>(tool->lastTotal()),
                         static_cast<long long>(bytes));
            return 1;
        }
    }
    std::printf("tree: %d files, %lld bytes of files; du -sb says: %s (du counts the folders too)\n", files,
                static_cast<long long>(bytes), qPrintable(duText));
    std::printf("du -sb        best %.3f s  median %.3f s\n", *std::min_element(duTimes.begin(), duTimes.end()),
                median(duTimes));
    std::printf("total size    best %.3f s  median %.3f s  (progress shown %d times in the last run)\n",
                *std::min_element(toolTimes.begin(), toolTimes.end()), median(toolTimes), updates);
    std::printf("ratio         best %.2f  median %.2f  (goal: within 1.5)\n",
                *std::min_element(ratios.begin(), ratios.end()), median(ratios));
    // Carriage returns become '|' so that the multi-line message prints on one line.
    std::printf("message: %s\n", qPrintable(platform.messages.back().text.replace(QChar(13), QLatin1Char('|'))));

    // Cancel: a person presses 取り消し 100 ms into a run and confirms.
    platform.messages.clear();
    // Answers the confirmation that appears once the cancel button is pressed.
    platform.messageAnswers.push_back(MsgAnswer::Yes);
    QElapsedTimer clock;
    qint64 pressedAt = -1;
    // The single shot can only fire while the drop call below is serving events, which is after
    // the clock has started. If the run is over by then, nothing is pressed and `pressedAt` stays
    // -1.
    QTimer::singleShot(100, [&] {
        if (Form4 *progress = tool->progressWindow()) {
            pressedAt = clock.nsecsElapsed();
            progress->DedEnd->click();
        }
    });
    clock.start();
    tool->FFVolume_OLEDragDrop({tree});
    // The stop delay is `endedAt - pressedAt`: a press at 0.100 s and an end at 0.135 s print 35.0
    // ms, with the total counted up to the stop.
    const qint64 endedAt = clock.nsecsElapsed();
    if (pressedAt < 0) {
        std::printf("cancel: the run ended before the button could be pressed\n");
    } else {
        std::printf("cancel: pressed at %.3f s, run ended %.1f ms later, partial total %lld of %lld bytes\n",
                    pressedAt / 1e9, (endedAt - pressedAt) / 1e6, static_cast<long long>(tool->lastTotal()),
                    static_cast<long long>(bytes));
    }
    return 0;
}

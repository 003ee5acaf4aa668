// Protect and restore one large file through the palette's Ango tool (the drop with its password
// window answered, the confirmation, Form4 and the library call on its worker thread) against the
// library's AngoGo/UnAngoGo called alone on the same file, in interleaved rounds. While the tool
// runs, a timer on the window thread counts how often the windows were served, to show that they
// keep painting during the call. Every run starts after a sync, so one run's writes do not spill
// into the next one's time.
//
// usage: protect_bench [MiB, default 512] [rounds, default 3]   (in the current folder, which should
// be on the disk to measure; QT_QPA_PLATFORM=offscreen is set when no platform is chosen)
#include "bench/BenchSupport.h"
#include "extension/palette/core/SystemKeyLookup.h"
#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/core/KorvalLibrary.h"
#include "extension/protect/gui/Form5.h"
#include "extension/protect/gui/ProtectTool.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <unistd.h>
#include <vector>

using namespace zuno;

namespace
{

using zuno::bench::median;

const QString Password = QStringLiteral("bench123");

bool makeFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::mt19937_64 randomSeed(99);
    QByteArray block(1 << 20, '\0');
    for (qint64 done = 0; done < bytes; done += block.size()) {
        auto *words = reinterpret_cast<quint64 *>(block.data());
        for (qsizetype i = 0; i < block.size() / 8; ++i)
            words[i] = randomSeed();
        if (file.write(block.constData(), std::min<qint64>(block.size(), bytes - done)) < 0)
            return false;
    }
    return file.flush();
}

// The fake desktop, noting when the last box was shown (the report comes right after the call).
class TimedPlatform : public FakePlatform
{
  public:
    QElapsedTimer *clock = nullptr;
    double lastBox = 0;
    MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title) override
    {
        if (clock)
            lastBox = clock->nsecsElapsed() / 1e9;
        return FakePlatform::messageBox(text, style, title);
    }
};

FakePlatform::DialogAnswer typed(int times)
{
    return [times](QDialog &dialog) {
        auto &form = dynamic_cast<Form5 &>(dialog);
        for (int i = 0; i < times; ++i) {
            form.PassWordText->setText(Password);
            form.PswOk_Click();
        }
        return dialog.result();
    };
}

} // namespace

int main(int argc, char **argv)
{
    zuno::bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const qint64 mib = argc > 1 ? std::atoll(argv[1]) : 512;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

    QTemporaryDir programDir;
    if (!QFile::copy(QStringLiteral(KORVAL_LIBRARY), programDir.filePath(QStringLiteral("libkorval.so")))) {
        std::fprintf(stderr, "cannot copy %s\n", KORVAL_LIBRARY);
        return 1;
    }
    QTemporaryDir work(QDir::currentPath() + QStringLiteral("/protect-bench-XXXXXX"));
    const QString plain = work.filePath(QStringLiteral("BIG.BIN"));
    const QString kept = work.filePath(QStringLiteral("BIG.orig"));
    const QString protectedPath = work.filePath(QStringLiteral("BIG.ZPF"));
    if (!makeFile(plain, mib << 20)) {
        std::fprintf(stderr, "cannot write %lld MiB in %s\n", static_cast<long long>(mib), qPrintable(work.path()));
        return 1;
    }

    TimedPlatform platform;
    SystemKeyLookup keys;
    ExpandForm palette(platform, keys, programDir.path());
    palette.Form_Load(QStringLiteral("@MzcyYpbzfi@"));
    palette.show();
    auto &tool = dynamic_cast<ProtectTool &>(*palette.tool(PaletteButton::Ango));
    KorvalLibrary &korval = KorvalLibrary::inProgramFolder(programDir.path());
    if (!korval.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(korval.loadError()));
        return 1;
    }
    const QString sizeText = QStringLiteral(" %1").arg(mib << 20);

    int served = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++served; });
    ticker.start(20);

    std::vector<double> toolProtect, libProtect, toolRestore, libRestore;
    int servedDuringTool = 0;
    double toolSeconds = 0;
    QElapsedTimer clock;
    platform.clock = &clock;
    // What the tool spends before the library call (header, password window, boxes, Form4), in the
    // call (up to its report box) and after it.
    double beforeCall = 0, inCall = 0, afterCall = 0, callStart = 0;
    tool.beforeLibraryCall = [&](Form4 &) {
        callStart = clock.nsecsElapsed() / 1e9;
        beforeCall += callStart;
    };
    const auto noteToolRun = [&](double total) {
        inCall += platform.lastBox - callStart;
        afterCall += total - platform.lastBox;
    };
    for (int round = 0; round < rounds; ++round) {
        const bool toolFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            QFile::remove(protectedPath);
            ::sync(); // the previous run's writes do not spill into this one's time
            if ((turn == 0) == toolFirst) {
                platform.dialogAnswers.push_back(typed(2));
                const int before = served;
                clock.start();
                tool.Ango_OLEDragDrop({plain});
                toolProtect.push_back(clock.nsecsElapsed() / 1e9);
                noteToolRun(toolProtect.back());
                servedDuringTool += served - before;
                toolSeconds += toolProtect.back();
            } else {
                clock.start();
                korval.AngoGo(plain, protectedPath, QStringLiteral("BIN"), QStringLiteral(" 32"), sizeText, Password);
                libProtect.push_back(clock.nsecsElapsed() / 1e9);
            }
        }
        QFile::rename(plain, kept);
        for (int turn = 0; turn < 2; ++turn) {
            QFile::remove(plain);
            ::sync();
            if ((turn == 0) == toolFirst) {
                platform.dialogAnswers.push_back(typed(1));
                platform.messageAnswers = {MsgAnswer::Cancel}; // keep the protected file
                const int before = served;
                clock.start();
                tool.Ango_OLEDragDrop({protectedPath});
                toolRestore.push_back(clock.nsecsElapsed() / 1e9);
                noteToolRun(toolRestore.back());
                servedDuringTool += served - before;
                toolSeconds += toolRestore.back();
            } else {
                clock.start();
                korval.UnAngoGo(protectedPath, Password);
                libRestore.push_back(clock.nsecsElapsed() / 1e9);
            }
        }
        if (QFileInfo(plain).size() != (mib << 20))
            std::fprintf(stderr, "round %d: the restored file has the wrong size\n", round);
        QFile::remove(plain);
        QFile::rename(kept, plain);
    }
    const auto report = [](const char *what, const std::vector<double> &tool, const std::vector<double> &library) {
        const double t = median(tool);
        const double l = median(library);
        std::printf("%-8s palette %.3f s   library alone %.3f s   ratio %.3f (best %.3f / %.3f)\n", what, t, l, t / l,
                    *std::min_element(tool.begin(), tool.end()), *std::min_element(library.begin(), library.end()));
        std::printf("         each round, palette / library:");
        for (size_t i = 0; i < tool.size(); ++i)
            std::printf(" %.3f/%.3f", tool[i], library[i]);
        std::printf("\n");
    };
    std::printf("%lld MiB, %d rounds (medians)\n", static_cast<long long>(mib), rounds);
    report("protect", toolProtect, libProtect);
    report("restore", toolRestore, libRestore);
    std::printf("the tool's runs: %.1f ms before the library call, %.1f ms in it, %.1f ms after it (per run)\n",
                beforeCall * 1000 / (2 * rounds), inCall * 1000 / (2 * rounds), afterCall * 1000 / (2 * rounds));
    std::printf("the library alone: %.1f ms per run\n", (std::accumulate(libProtect.begin(), libProtect.end(), 0.0) +
                                                         std::accumulate(libRestore.begin(), libRestore.end(), 0.0)) *
                                                            1000 / (2 * rounds));
    std::printf("window served %d times in %.1f s of palette runs (every 20 ms = %.0f expected)\n", servedDuringTool,
                toolSeconds, toolSeconds / 0.020);
    return 0;
}

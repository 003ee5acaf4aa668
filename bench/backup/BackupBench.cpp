// The backup run of the backup window (without confirmation, progress window up, events served as
// in use) against `cp -a` of the same tree in the same run: one tree of many small files and one of
// a few large files, interleaved rounds, each copy into a fresh destination folder.
//
// usage: backup_bench [small files, default 20000] [large files, default 4] [MiB each, default 128]
//                     [rounds, default 3]   (QT_QPA_PLATFORM=offscreen is set when none is chosen)
#include "bench/BenchSupport.h"
#include "extension/backup/gui/BackUpForm.h"
#include "extension/backup/gui/BackupTool.h"
#include "extension/palette/core/SystemKeyLookup.h"
#include "extension/palette/gui/ExpandForm.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace zuno;

namespace
{

using zuno::bench::median;

bool makeLargeTree(const QString &root, int files, int mib)
{
    QDir().mkpath(root);
    std::mt19937 randomSeed(777);
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < files; ++i) {
        QFile file(QStringLiteral("%1/large%2.bin").arg(root).arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (int m = 0; m < mib; ++m) {
            for (char &c : block)
                c = static_cast<char>(randomSeed());
            file.write(block);
        }
    }
    return true;
}

class Bench
{
  public:
    Bench() : palette(platform, keys, work.path())
    {
        palette.Form_Load(QStringLiteral("@MzcyYpbzfi@"));
        auto *tool = static_cast<BackupTool *>(palette.tool(PaletteButton::backup));
        tool->backup_Click();
        form = tool->window();
    }

    // One backup run of `source` (a folder entry) into a fresh folder; seconds.
    double backup(const QString &source)
    {
        const QString dest = freshFolder();
        form->Command7_Click();
        form->Text1->setText(dest);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(source)});
        form->BackUpListview1_OLEDragDrop(&mime);
        platform.messageAnswers = {MsgAnswer::No}; // no overwrite confirmation
        const std::size_t messages = platform.messages.size();
        QElapsedTimer clock;
        clock.start();
        form->Command5_Click();
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (platform.messages.size() != messages + 1)
            std::fprintf(stderr, "unexpected message: %s\n", qPrintable(platform.messages.back().text));
        return seconds;
    }

    double cpA(const QString &source)
    {
        const QString dest = freshFolder();
        QElapsedTimer clock;
        clock.start();
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), source, dest + QLatin1Char('/')});
        return clock.nsecsElapsed() / 1e9;
    }

    QString path(const QString &name) const { return work.filePath(name); }

  private:
    QString freshFolder()
    {
        QDir(path(QStringLiteral("out"))).removeRecursively();
        QProcess::execute(QStringLiteral("sync"), {});
        QDir().mkpath(path(QStringLiteral("out")));
        return path(QStringLiteral("out"));
    }

    QTemporaryDir work{QDir::currentPath() + QStringLiteral("/backup-bench-XXXXXX")};
    FakePlatform platform;
    SystemKeyLookup keys;
    ExpandForm palette;
    BackUpForm *form = nullptr;
};

void compare(Bench &bench, const char *name, const QString &source, int rounds)
{
    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
        // Alternate who goes first, so that neither always meets a cooler cache.
        const bool oursFirst = round % 2 == 0;
        const double a = oursFirst ? bench.backup(source) : bench.cpA(source);
        const double b = oursFirst ? bench.cpA(source) : bench.backup(source);
        ours.push_back(oursFirst ? a : b);
        theirs.push_back(oursFirst ? b : a);
        ratios.push_back(ours.back() / theirs.back());
        std::printf("  %s round %d: backup %.3f s, cp -a %.3f s, ratio %.2f\n", name, round + 1, ours.back(),
                    theirs.back(), ratios.back());
    }
    std::printf("%s: median backup %.3f s, cp -a %.3f s; ratio median %.2f (best %.2f, worst %.2f)\n", name,
                median(ours), median(theirs), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

} // namespace

int main(int argc, char **argv)
{
    zuno::bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int smallFiles = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int largeFiles = argc > 2 ? std::atoi(argv[2]) : 4;
    const int largeMib = argc > 3 ? std::atoi(argv[3]) : 128;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 3;

    Bench bench;
    const QString small = bench.path(QStringLiteral("Small"));
    const QString large = bench.path(QStringLiteral("Large"));
    if (zuno::bench::makeSmallFileTree(small, smallFiles, 's') < 0 || !makeLargeTree(large, largeFiles, largeMib)) {
        std::fprintf(stderr, "cannot make the trees\n");
        return 1;
    }
    std::printf("%d small files (0..8 KiB); %d large files of %d MiB; %d rounds\n", smallFiles, largeFiles, largeMib,
                rounds);
    compare(bench, "small files", small, rounds);
    compare(bench, "large files", large, rounds);
    return 0;
}

// The total-size walk on real folders: level order, growing tables, clusters, links, unreadable
// entries, 64-bit totals and the cancel flag.
#include "extension/tools/core/TotalSizeCalc.h"

#include "TreeMaker.h"

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace zuno
{
namespace
{

using test::writeSized;

// Counts what the walk reports and raises the cancel flag after a given number of files.
struct RecordingObserver : TotalSizeObserver {
    int walks = 0;
    int finished = 0;
    int files = 0;
    int cancelAfterFiles = -1;
    bool abort = false;
    void walkStarted() override { ++walks; }
    void walkFinished() override { ++finished; }
    void fileReached(const QString &, const char *) override
    {
        if (++files == cancelAfterFiles)
            abort = true;
    }
    bool abortRequested() override { return abort; }
    void clearAbortRequest() override { abort = false; }
};

class TotalSizeCalcTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    RecordingObserver observer;
    TotalSizeCalc calc{observer};
    QString path(const char *relative) const { return dir.filePath(QString::fromUtf8(relative)); }

    qint64 total(const QStringList &items, qint64 clusterSize = 4096)
    {
        calc.ClusterSize = clusterSize;
        return calc.CalcTotalSize(items);
    }
};

TEST_F(TotalSizeCalcTest, OneFileOf999BytesIsOneCluster)
{
    writeSized(path("a.txt"), 999);
    EXPECT_EQ(total({path("a.txt")}), 999);
    EXPECT_EQ(calc.ClusterCount, 1);
    EXPECT_EQ(observer.walks, 0); // no folder, no walk
}

TEST_F(TotalSizeCalcTest, ClustersAreRoundedUpPerFileAndEmptyFilesTakeNone)
{
    writeSized(path("d/empty"), 0);
    writeSized(path("d/one"), 1);
    writeSized(path("d/exact"), 4096);
    writeSized(path("d/over"), 4097);
    writeSized(path("d/.hidden"), 10);
    EXPECT_EQ(total({path("d")}), 1 + 4096 + 4097 + 10);
    EXPECT_EQ(calc.ClusterCount, 1 + 1 + 2 + 1);
}

TEST_F(TotalSizeCalcTest, EmptyFolderAndFoldersOfFolders)
{
    QDir().mkpath(path("empty"));
    EXPECT_EQ(total({path("empty")}), 0);
    EXPECT_EQ(calc.ClusterCount, 0);

    QDir().mkpath(path("deep/a/b/c/d"));
    QDir().mkpath(path("deep/e"));
    writeSized(path("deep/a/b/c/d/leaf"), 300);
    writeSized(path("deep/e/leaf"), 200);
    EXPECT_EQ(total({path("deep")}), 500);
    EXPECT_EQ(calc.ClusterCount, 2);
    EXPECT_EQ(calc.BaseFolderName, QStringLiteral("deep"));
}

TEST_F(TotalSizeCalcTest, SubfoldersInLevelOrderWithNamesFromTheStartingFolder)
{
    QDir().mkpath(path("top/a/x/deep"));
    QDir().mkpath(path("top/b/y"));
    calc.BaseFolderName = QStringLiteral("top");
    const int count = calc.GetSubDirPath(path("top"));
    ASSERT_EQ(count, 6);
    // Depth by depth: the two children first, then their children, then the grandchild's child.
    auto depthOf = [](const QString &name) { return name.count(QLatin1Char('/')); };
    for (int i = 1; i < count; ++i)
        EXPECT_LE(depthOf(calc.tables.SubDirNames[i - 1]), depthOf(calc.tables.SubDirNames[i]));
    EXPECT_EQ(calc.tables.SubDirNames[0], QStringLiteral("top"));
    EXPECT_EQ(calc.tables.SubDirPaths[0], path("top"));
    EXPECT_EQ(calc.tables.SubDirNames[5], QStringLiteral("top/a/x/deep"));
    EXPECT_EQ(calc.tables.SubDirPaths[5], path("top/a/x/deep"));
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(QFileInfo(calc.tables.SubDirPaths[i]).isDir()) << i;
    EXPECT_EQ(calc.tables.capacity(), 101);
    EXPECT_EQ(observer.walks, 1);
    EXPECT_EQ(observer.finished, 1);
}

TEST_F(TotalSizeCalcTest, TablesGrowByTenAndKeepTheirContents)
{
    for (int i = 0; i < 105; ++i)
        QDir().mkpath(path("many/") + QString::number(i));
    writeSized(path("many/57/f"), 7);
    const int count = calc.GetSubDirPath(path("many"));
    EXPECT_EQ(count, 106);
    EXPECT_EQ(calc.tables.capacity(), 111);
    QStringList seen;
    for (int i = 1; i < count; ++i)
        seen.append(QFileInfo(calc.tables.SubDirPaths[i]).fileName());
    seen.sort();
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 105);
    EXPECT_EQ(total({path("many")}), 7);
}

TEST_F(TotalSizeCalcTest, LinksCountAsThemselvesAndAreNeverFollowed)
{
    writeSized(path("t/real/file"), 5000);
    // A loop back to the top and a link to a big file elsewhere.
    ASSERT_EQ(::symlink(QFile::encodeName(path("t")).constData(), QFile::encodeName(path("t/real/loop")).constData()),
              0);
    writeSized(path("big"), 100000);
    ASSERT_EQ(::symlink("../big", QFile::encodeName(path("t/tobig")).constData()), 0);
    const qint64 linkSizes = QFileInfo(path("t")).absoluteFilePath().toUtf8().size() + 6; // the two targets' texts
    EXPECT_EQ(total({path("t")}), 5000 + linkSizes);
    EXPECT_EQ(calc.GetSubDirPath(path("t")), 2); // t and t/real: the link is no folder
}

TEST_F(TotalSizeCalcTest, UnreadableFoldersAreSkippedAndTheWalkGoesOn)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    writeSized(path("u/closed/secret"), 1000);
    writeSized(path("u/open/file"), 30);
    writeSized(path("u/z"), 4);
    ASSERT_EQ(::chmod(QFile::encodeName(path("u/closed")).constData(), 0), 0);
    EXPECT_EQ(total({path("u")}), 34);
    ::chmod(QFile::encodeName(path("u/closed")).constData(), 0755);
}

TEST_F(TotalSizeCalcTest, FoldersThatVanishAfterTheWalkAreSkippedAndTheRestCounts)
{
    // Between finding the folders and measuring their files one folder goes away (as root cannot
    // be kept out of a folder, this is how a folder fails to open here).
    struct VanishingObserver : RecordingObserver {
        QString doomed;
        void walkFinished() override { QDir(doomed).removeRecursively(); }
    } vanishing;
    vanishing.doomed = path("v/b");
    writeSized(path("v/a/file"), 10);
    writeSized(path("v/b/file"), 1000);
    writeSized(path("v/c/file"), 20);
    TotalSizeCalc calc{vanishing};
    calc.ClusterSize = 4096;
    EXPECT_EQ(calc.CalcTotalSize({path("v")}), 30);
    EXPECT_EQ(calc.ClusterCount, 2);
}

TEST_F(TotalSizeCalcTest, MissingItemsAddNothingAndTheOthersCount)
{
    writeSized(path("here"), 10);
    EXPECT_EQ(total({path("gone"), path("here"), path("gone/too")}), 10);
}

TEST_F(TotalSizeCalcTest, TotalsAreSixtyFourBit)
{
    // Sparse files: their lengths count, not the blocks they happen to hold.
    for (const char *name : {"huge/a", "huge/b"}) {
        writeSized(path(name), 0);
        ASSERT_EQ(::truncate(QFile::encodeName(path(name)).constData(), 2500000000LL), 0);
    }
    EXPECT_EQ(total({path("huge")}), 5000000000LL);
    EXPECT_EQ(calc.ClusterCount, 2 * ((2500000000LL + 4095) / 4096));
}

TEST_F(TotalSizeCalcTest, CancelStopsAfterTheCurrentFileAndClearsTheFlag)
{
    for (int i = 0; i < 5; ++i)
        writeSized(path("c/") + QString::number(i), 100);
    writeSized(path("later"), 1000000);
    observer.cancelAfterFiles = 2;
    EXPECT_EQ(total({path("c"), path("later")}), 200); // the two files measured; "later" never
    EXPECT_EQ(calc.ClusterCount, 2);
    EXPECT_FALSE(observer.abort);
}

TEST_F(TotalSizeCalcTest, ClusterSizeOfTheLeadingItemsFileSystem)
{
    const std::optional<qint64> size = TotalSizeCalc::clusterSizeOf(dir.path());
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(*size, 0);
    // A path that does not exist yet takes its nearest existing folder's file system.
    EXPECT_EQ(TotalSizeCalc::clusterSizeOf(path("not/yet/there")), size);
    EXPECT_FALSE(TotalSizeCalc::clusterSizeOf(QString()).has_value());
    EXPECT_EQ(TotalSizeCalc::clustersOf(0, 512), 0);
    EXPECT_EQ(TotalSizeCalc::clustersOf(513, 512), 2);
}

} // namespace
} // namespace zuno

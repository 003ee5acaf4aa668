// The total-size button on a real palette: the message, the windows, and cancelling.
#include "extension/tools/gui/TotalSizeTool.h"

#include "../palette/PaletteFixture.h"
#include "PaletteEvents.h"
#include "TreeMaker.h"

#include <QLabel>

#include "extension/protect/gui/Form4.h"
#include "extension/tools/core/SizeText.h"

#include <QPushButton>
#include <QTimer>

namespace zuno
{
namespace
{

using test::dropFiles;
using test::writeSized;

// cluster() dereferences clusterSizeOf without a check, so it relies on the temporary folder's
// file system giving a size.
class TotalSizeToolTest : public test::PaletteFixture
{
  protected:
    QTemporaryDir files;
    QString path(const char *name) const { return files.filePath(QString::fromUtf8(name)); }
    qint64 cluster() const { return *TotalSizeCalc::clusterSizeOf(files.path()); }

    // Returns the tool behind the FFVolume button. The dynamic_cast result is dereferenced without
    // a check.
    TotalSizeTool &tool(ExpandForm &palette)
    {
        return *dynamic_cast<TotalSizeTool *>(palette.tool(PaletteButton::FFVolume));
    }
    // Drops in these tests land on this image label.
    QLabel *button(ExpandForm &palette) { return palette.image(PaletteButton::FFVolume); }
};

TEST_F(TotalSizeToolTest, OneFileOf999BytesIsReportedWithItsCluster)
{
    ExpandForm &palette = loaded();
    writeSized(path("a.bin"), 999);
    // dropFiles returns only after the whole calculation and its message, so the recorded results
    // can be checked at once.
    ASSERT_TRUE(dropFiles(button(palette), {path("a.bin")}));
    ASSERT_EQ(platform.messages.size(), 1u);
    const FakePlatform::Message &message = platform.messages[0];
    EXPECT_EQ(message.title, QString::fromUtf8("選択フォルダ，ファイルの総容量"));
    EXPECT_EQ(styleCode(message.style), 0);
    EXPECT_TRUE(message.text.startsWith(QString::fromUtf8(" 総容量      :  999Byte  ( 999 )\r\r [実ﾃﾞｨｽｸ容量： ")));
    // The second figure is 999 bytes rounded up to one cluster, which is cluster() bytes.
    EXPECT_EQ(message.text, totalSizeMessage(999, cluster()));
    EXPECT_EQ(platform.sounds, std::vector<QString>{dir.filePath(QStringLiteral("kinou.wav"))});
    // Both windows are gone afterwards.
    EXPECT_EQ(palette.findChild<Form4 *>(), nullptr);
    EXPECT_EQ(palette.findChild<Form7 *>(), nullptr);
}

TEST_F(TotalSizeToolTest, FoldersOfFoldersAndFilesTogether)
{
    ExpandForm &palette = loaded();
    writeSized(path("t/a/b/one"), 1000000);
    writeSized(path("t/a/two"), 234567);
    writeSized(path("t/c/zero"), 0);
    QDir().mkpath(path("t/empty/deeper"));
    writeSized(path("loose"), 1);

    // While the folder is walked, the progress window shows its caption and the current path.
    QString walkCaption;
    QStringList filesShown;
    QPoint placedAt;
    QTimer watch;
    // A zero-interval timer runs whenever the event loop turns during the calculation. The first
    // visible caption is the walk's caption. Once the caption is back to Form4::Caption, each file
    // text shown is collected.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Form4 *progress = tool(palette).progressWindow();
        if (!progress || !progress->isVisible())
            return;
        placedAt = progress->pos();
        if (walkCaption.isEmpty())
            walkCaption = progress->caption();
        else if (progress->caption() == Form4::Caption)
            filesShown.append(progress->fileText());
    });
    watch.start(0);
    ASSERT_TRUE(dropFiles(button(palette), {path("t"), path("loose")}));
    watch.stop();
    EXPECT_EQ(walkCaption, QString::fromUtf8("配下ディレクトリ検索中!!"));
    // After the walk the caption is restored and FileCpMvName shows the file being measured.
    ASSERT_FALSE(filesShown.isEmpty());
    EXPECT_TRUE(filesShown[0].startsWith(path("t/"))) << filesShown[0].toStdString();
    EXPECT_TRUE(QFileInfo(filesShown[0]).isFile()) << filesShown[0].toStdString();
    // The expected position works out to (6255 / 15, 6990 / 15), which is (417, 466).
    EXPECT_EQ(placedAt, QPoint((9600 - 3345) / 15, (7680 - 690) / 15));
    // The total is 1000000 + 234567 + 0 + 1 = 1234568.
    EXPECT_EQ(tool(palette).lastTotal(), 1234568);
    ASSERT_EQ(platform.messages.size(), 1u);
    const qint64 c = cluster();
    // The empty file takes no cluster, and the one-byte "loose" file takes one, hence the + 1.
    const qint64 clusters = TotalSizeCalc::clustersOf(1000000, c) + TotalSizeCalc::clustersOf(234567, c) + 1;
    EXPECT_EQ(platform.messages[0].text, totalSizeMessage(1234568, clusters * c));
    EXPECT_TRUE(platform.messages[0].text.startsWith(QString::fromUtf8(" 総容量      :  1.23M  ( 1234568 )")));

    // An empty folder: zero and zero.
    platform.messages.clear();
    ASSERT_TRUE(dropFiles(button(palette), {path("t/empty")}));
    EXPECT_EQ(platform.messages[0].text,
              QString::fromUtf8(" 総容量      :  0Byte  ( 0 )\r\r [実ﾃﾞｨｽｸ容量：  0Byte  ( 0 ) ]"));
}

TEST_F(TotalSizeToolTest, CancelStopsAfterTheCurrentFileAndReportsThePartialTotals)
{
    ExpandForm &palette = loaded();
    for (int i = 0; i < 50; ++i)
        writeSized(path("big/") + QString::number(i), 1000);
    writeSized(path("after"), 5000);

    // A person pressing 取り消し as soon as the progress window is up, and confirming.
    platform.messageAnswers.push_back(MsgAnswer::Yes);
    bool pressed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Form4 *progress = tool(palette).progressWindow();
        // pressed makes the cancel click happen only once, on the first tick where the window is
        // visible.
        if (!pressed && progress && progress->isVisible()) {
            pressed = true;
            QTest::mouseClick(progress->DedEnd, Qt::LeftButton);
        }
    });
    watch.start(0);
    ASSERT_TRUE(dropFiles(button(palette), {path("big"), path("after")}));
    watch.stop();
    ASSERT_TRUE(pressed);
    // Two messages are expected: the confirmation question, then the partial result.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, QString::fromUtf8("処理を中断してもよろしいのですね！？"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 36);
    // Stopped after the first file measured; "after" never counted.
    EXPECT_EQ(tool(palette).lastTotal(), 1000);
    EXPECT_EQ(platform.messages[1].text, totalSizeMessage(1000, cluster()));
    EXPECT_FALSE(palette.AbortRequested);
}

TEST_F(TotalSizeToolTest, TheIdleTimerRestsWhileTheSizeIsWorkedOut)
{
    writeDefaultIni(" 3");
    ExpandForm &palette = load();
    palette.show();
    writeSized(path("d/f"), 5);
    ASSERT_TRUE(palette.Timer1->isActive());
    // IdleMinutes is set to 2 so its reset to 0 after the drop is visible.
    palette.idle.IdleMinutes = 2;
    bool activeDuring = true;
    // The probe runs during the calculation. It records Timer1's state at that moment, then
    // returns the real cluster size.
    tool(palette).clusterSizeProbe = [&](const QString &item) {
        activeDuring = palette.Timer1->isActive();
        return TotalSizeCalc::clusterSizeOf(item);
    };
    ASSERT_TRUE(dropFiles(button(palette), {path("d")}));
    EXPECT_FALSE(activeDuring);
    EXPECT_TRUE(palette.Timer1->isActive());
    EXPECT_EQ(palette.idle.IdleMinutes, 0);
}

TEST_F(TotalSizeToolTest, AClusterSizeThatCannotBeReadIsAClearMessage)
{
    ExpandForm &palette = loaded();
    writeSized(path("a"), 10);
    QStringList asked;
    // The probe returns no value, so the cluster size cannot be read.
    tool(palette).clusterSizeProbe = [&](const QString &item) {
        asked.append(item);
        return std::optional<qint64>();
    };
    ASSERT_TRUE(dropFiles(button(palette), {path("a"), files.path()}));
    EXPECT_EQ(asked, QStringList{path("a")}); // the leading item's file system only
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message is the leading item's path, a carriage return (13), then NoClusterSizeMessage.
    EXPECT_EQ(platform.messages[0].text, path("a") + QChar(13) + TotalSizeTool::NoClusterSizeMessage);
    EXPECT_EQ(platform.messages[0].title, QString::fromUtf8("選択フォルダ，ファイルの総容量"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
}

} // namespace
} // namespace zuno

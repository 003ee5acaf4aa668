// Copy with rename on a real palette: the input box, copies that never replace, the one message.
#include "extension/tools/gui/CopyAndRenameTool.h"

#include "../palette/PaletteFixture.h"
#include "PaletteEvents.h"
#include "TreeMaker.h"

#include <QLabel>

namespace zuno
{
namespace
{

using test::dropFiles;
using test::readFile;

// Each test drops files on the palette's copy-and-rename button. The fake platform answers each
// input box from inputAnswers in order and records the prompts, titles, defaults, messages and
// sounds.
class CopyAndRenameToolTest : public test::PaletteFixture
{
  protected:
    // Holds the files each test drops. path() builds names inside it, so the dropped paths and the
    // typed answers are both absolute.
    QTemporaryDir files;
    QString path(const char *name) const { return files.filePath(QString::fromUtf8(name)); }

    QLabel *button(ExpandForm &palette) { return palette.image(PaletteButton::CopyAndRename); }
    // The failure text expected for every refused copy: source, arrow and target, then two fixed
    // lines, separated by carriage returns as in the input prompt.
    static QString failure(const QString &from, const QString &to)
    {
        return from + QStringLiteral(" -> ") + to + QChar(13) + QString::fromUtf8("複写に失敗しました．") + QChar(13) +
               QString::fromUtf8("既に同じ名前のファイルが存在します");
    }
};

TEST_F(CopyAndRenameToolTest, TheInputBoxAsksWithThreeLinesAndTheItemsOwnPath)
{
    ExpandForm &palette = loaded();
    test::writeFile(path("a.txt"), "A");
    // One answer is queued for the one dropped file, and the target gets a non-ASCII name.
    platform.inputAnswers.push_back(path("コピー.txt"));
    ASSERT_TRUE(dropFiles(button(palette), {path("a.txt")}));
    ASSERT_EQ(platform.inputPrompts.size(), 1u);
    EXPECT_EQ(platform.inputPrompts[0],
              QString::fromUtf8("ファイル名を入力して下さい\r既に同じ名前のファイルが存在する場合, "
                                "名前の変更複写\rは出来ませんので注意して下さい！！"));
    EXPECT_EQ(platform.inputTitles[0], QString::fromUtf8("ファイルの複写"));
    // The box is pre-filled with the dropped item's full path.
    EXPECT_EQ(platform.inputDefaults[0], path("a.txt"));
    EXPECT_EQ(readFile(path("コピー.txt")), "A");
    EXPECT_TRUE(platform.messages.empty());
    // A successful copy plays exactly one sound, taken from the fixture's folder, and shows no
    // message.
    EXPECT_EQ(platform.sounds, std::vector<QString>{dir.filePath(QStringLiteral("kinou.wav"))});
}

TEST_F(CopyAndRenameToolTest, TheDefaultTextFailsWithTheSamePathOnBothSides)
{
    ExpandForm &palette = loaded();
    test::writeFile(path("a.txt"), "A");
    platform.inputAnswers.push_back(path("a.txt"));
    ASSERT_TRUE(dropFiles(button(palette), {path("a.txt")}));
    ASSERT_EQ(platform.messages.size(), 1u);
    // Accepting the default names the source itself, so the copy is refused and reported with the
    // same path on both sides, and the file keeps its content.
    EXPECT_EQ(platform.messages[0].text, failure(path("a.txt"), path("a.txt")));
    EXPECT_EQ(styleCode(platform.messages[0].style), 0);
    EXPECT_EQ(readFile(path("a.txt")), "A");
}

TEST_F(CopyAndRenameToolTest, CancellingTheFirstStillAsksForTheSecond)
{
    ExpandForm &palette = loaded();
    test::writeFile(path("a"), "A");
    test::writeFile(path("b"), "B");
    // nullopt stands for a cancelled box. The second file is still asked for and copied.
    platform.inputAnswers.push_back(std::nullopt);
    platform.inputAnswers.push_back(path("b2"));
    ASSERT_TRUE(dropFiles(button(palette), {path("a"), path("b")}));
    EXPECT_EQ(platform.inputDefaults, (std::vector<QString>{path("a"), path("b")}));
    EXPECT_EQ(readFile(path("b2")), "B");
    EXPECT_TRUE(platform.messages.empty());

    // An empty answer skips silently as well.
    platform.inputAnswers.push_back(QString());
    ASSERT_TRUE(dropFiles(button(palette), {path("a")}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CopyAndRenameToolTest, FoldersAndExistingTargetsFailWithTheOneMessageAndNothingIsTouched)
{
    ExpandForm &palette = loaded();
    QDir().mkpath(path("folder"));
    test::writeFile(path("a"), "new");
    test::writeFile(path("old"), "old");
    platform.inputAnswers.push_back(path("folder copy"));
    platform.inputAnswers.push_back(path("old"));
    platform.inputAnswers.push_back(path("no/such/place"));
    // Three drops, each with its queued answer in order: a folder, an existing target, and a
    // target inside a missing folder. Each gives the same failure text, and the tool goes on to
    // the next item.
    ASSERT_TRUE(dropFiles(button(palette), {path("folder"), path("a"), path("a")}));
    EXPECT_EQ(platform.messageTexts(),
              (QStringList{failure(path("folder"), path("folder copy")), failure(path("a"), path("old")),
                           failure(path("a"), path("no/such/place"))}));
    // The refused copy onto old left it unchanged, and no copy of the folder was made.
    EXPECT_EQ(readFile(path("old")), "old");
    EXPECT_FALSE(QFileInfo::exists(path("folder copy")));
}

} // namespace
} // namespace zuno

// Splitting a file for floppies and rejoining it as its recipient does: the file dragged onto the
// palette's sepalate button, the split window and the save dialog answered, the disk prompts
// confirmed, and then the restore program the split put beside the pieces started on its own, its
// windows answered, the file rebuilt.
#include "PaletteSession.h"

#include <QFileInfo>
#include <QThread>

namespace zuno::test
{
namespace
{

class SplitAndRejoinPath : public PaletteSession
{
  protected:
    // A window titled `name` other than `other` (the save dialog has the split window's caption).
    QString otherWindowTitled(const QString &name, const QString &other)
    {
        for (int attempt = 0; attempt < 200; ++attempt) {
            for (const XWindow &w : x->visibleWindows()) {
                if (w.name == name && w.id != other)
                    return w.id;
            }
            QThread::msleep(50);
        }
        throw DesktopStepFailed(QStringLiteral("no second window titled ") + name);
    }
};

TEST_F(SplitAndRejoinPath, SplitsADroppedFileIntoASetThatTheRestoreProgramRejoins)
{
    QByteArray content(2500000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7 + i / 1000) & 0xff);
    const QString source = writeFile(QStringLiteral("documents/memo.txt"), content);
    const QString set = path(QStringLiteral("documents"));
    const QString restored = makeFolder(QStringLiteral("restored"));
    const QString paletteId = startPalette();

    dropOnButton({source}, paletteId, PaletteButton::sepalate);
    const QString form = window({QStringLiteral("ファイルの分割"), {}, QStringLiteral("zunoex"), true});
    x->key(form, {QStringLiteral("Return")}); // "次に進む＞"; pieces of 1200000 bytes as the window starts
    // The save dialog offers memo.1 beside the file; the user takes it.
    x->key(otherWindowTitled(QStringLiteral("ファイルの分割"), form), {QStringLiteral("Return")});
    for (int disk = 2; disk <= 3; ++disk) {
        const QString prompt = readAndAnswer(palette::box(QStringLiteral("分　割　中")), {QStringLiteral("Return")});
        EXPECT_TRUE(prompt.contains(QStringLiteral("No%1:ディスクを入れて下さい！！").arg(disk)))
            << prompt.toStdString();
    }
    const QString last = readAndAnswer(palette::box(), {QStringLiteral("Return")});
    EXPECT_TRUE(last.contains(QStringLiteral("No:1（一番最初）のディスクを入れて下さい！"))) << last.toStdString();
    waitUntilGone(form, QStringLiteral("the split window"));

    EXPECT_EQ(QFileInfo(set + QStringLiteral("/memo.1")).size(), 1200000);
    EXPECT_EQ(QFileInfo(set + QStringLiteral("/memo.2")).size(), 1200000);
    EXPECT_EQ(QFileInfo(set + QStringLiteral("/memo.3")).size(), 100000);
    const QString restoreProgram = set + QStringLiteral("/memo復元");
    EXPECT_TRUE(QFileInfo(restoreProgram).isExecutable());
    const QStringList info = readLines(set + QStringLiteral("/memo復元.ini"));
    ASSERT_EQ(info.size(), 6) << info.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(info[0], QStringLiteral("memo.txt"));
    EXPECT_EQ(info[1], QStringLiteral(" 3 "));
    EXPECT_EQ(info[2], QStringLiteral("2500000"));
    EXPECT_EQ(info[5], QStringLiteral("memo"));

    // The recipient starts the restore program from the set's folder, in the folder to restore into.
    QProcess &mendo = start(restoreProgram, {}, restored);
    for (const char *title : {"復活フォルダを指定！！", "memo.1", "ディスク挿入", "ディスク挿入"})
        answer({QString::fromUtf8(title), {}, {}, {}}, {QStringLiteral("Return")});
    const QString result = window({QStringLiteral("復元情報"), {}, {}, {}});
    x->key(result, {QStringLiteral("Return")});
    ASSERT_TRUE(waitForExit(mendo)) << "the restore program is still running";
    EXPECT_EQ(mendo.exitCode(), 0);
    EXPECT_TRUE(readFile(restored + QStringLiteral("/memo.txt")) == content) << "the rejoined file differs";
}

} // namespace
} // namespace zuno::test

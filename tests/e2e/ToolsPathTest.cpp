// The palette's small tools as a user reaches them: files and folders dragged from a file manager onto
// the buttons, answers given in the real boxes and menus, and what lands on disk or in another program.
#include "PaletteSession.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace zuno::test
{
namespace
{

class ToolsPath : public PaletteSession
{
};

// A folder dropped on Warp is registered (a file beside it is refused with a message titled by its
// path), kept in ZunoEx.ini when the palette closes, and offered again in the menu after a restart,
// where choosing it opens it in the file manager.
TEST_F(ToolsPath, WarpFolderRegisteredByADropIsKeptOverARestartAndOpensFromTheMenu)
{
    const QString folder = makeFolder(QStringLiteral("projects/warp target"));
    const QString file = writeFile(QStringLiteral("projects/notes.txt"), "not a folder\n");

    QString paletteId = startPalette();
    dropOnButton({folder, file}, paletteId, PaletteButton::Warp);
    answer(palette::box(file), {QStringLiteral("Return")}); // "ワープの登録はフォルダのみです。"
    closePalette(paletteId);
    const QStringList settings = readLines(programFile(QStringLiteral("ZunoEx.ini")));
    ASSERT_EQ(settings.size(), 6) << settings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(settings[5], QLatin1Char('"') + folder + QLatin1Char('"'));

    paletteId = startPalette();
    x->click(paletteId, palette::buttonCentre(PaletteButton::Warp));
    window(palette::popupMenu());
    x->pressKeys({QStringLiteral("Up"), QStringLiteral("Return")}); // the last entry: the folder
    const std::vector<StartRecord> opened = opener->waitForRecords(1);
    ASSERT_EQ(opened.size(), 1u) << "choosing the warp folder opened nothing";
    EXPECT_EQ(opened[0].arguments, QStringList{folder});
}

// Two files dropped on the drag stock load it; dragged out of the loaded button they reach another
// program as a file list, in the order they were dropped.
TEST_F(ToolsPath, DragStockFilledByADropIsDraggedOutOntoAnotherProgram)
{
    const QString first = writeFile(QStringLiteral("stock/first.txt"), "1\n");
    const QString second = writeFile(QStringLiteral("stock/second file.txt"), "2\n");
    const DropTarget target = startDropTarget();
    const QString paletteId = startPalette();

    dropOnButton({first, second}, paletteId, PaletteButton::dragstok);
    const QString loaded = QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ ﾄﾞﾗｯｸﾞ待機中 ]");
    x->mouseMove(paletteId, palette::buttonCentre(PaletteButton::DragStockP) + QPoint(1, 0));
    EXPECT_EQ(waitForTitle(paletteId, loaded), loaded);

    dragBetween(paletteId, palette::buttonCentre(PaletteButton::DragStockP), target.id, QPoint(100, 70));
    EXPECT_EQ(waitForDrop(target), (QStringList{first, second}));
}

// Files and a folder dropped on FFVolume: the message adds up every file below the folder.
TEST_F(ToolsPath, TotalSizeOfDroppedFilesAndFoldersIsReported)
{
    writeFile(QStringLiteral("sized/a.bin"), QByteArray(1200, 'a'));
    writeFile(QStringLiteral("sized/deeper/b.bin"), QByteArray(300, 'b'));
    const QString loose = writeFile(QStringLiteral("loose.bin"), QByteArray(500, 'c'));
    const QString paletteId = startPalette();

    dropOnButton({path(QStringLiteral("sized")), loose}, paletteId, PaletteButton::FFVolume);
    const QString text =
        readAndAnswer(palette::box(QStringLiteral("選択フォルダ，ファイルの総容量")), {QStringLiteral("Return")});
    EXPECT_TRUE(text.contains(QStringLiteral(" 総容量      :  2K  ( 2000 )"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" [実ﾃﾞｨｽｸ容量： "))) << text.toStdString();
}

// A file dropped on CopyAndRename is copied to the name typed into the input box; a second copy to
// the same name is refused with a message and leaves the first copy alone.
TEST_F(ToolsPath, CopyUnderATypedNameNeverReplacesAFile)
{
    const QString original = writeFile(QStringLiteral("letters/draft.txt"), "first draft\n");
    const QString other = writeFile(QStringLiteral("letters/other.txt"), "another text\n");
    const QString copy = path(QStringLiteral("letters/draft copy.txt"));
    const QString paletteId = startPalette();
    const WindowQuery inputBox{QStringLiteral("ファイルの複写"), {}, QStringLiteral("zunoex"), true};

    dropOnButton({original}, paletteId, PaletteButton::CopyAndRename);
    QString box = window(inputBox);
    x->key(box, {QStringLiteral("ctrl+a")});
    x->type(box, copy);
    x->key(box, {QStringLiteral("Return")});
    waitUntilGone(box, QStringLiteral("the input box"));
    EXPECT_EQ(readFile(copy), QByteArray("first draft\n"));
    EXPECT_EQ(readFile(original), QByteArray("first draft\n"));

    dropOnButton({other}, paletteId, PaletteButton::CopyAndRename);
    box = window(inputBox);
    x->key(box, {QStringLiteral("ctrl+a")});
    x->type(box, copy);
    x->key(box, {QStringLiteral("Return")});
    const QString refused = readAndAnswer(palette::box(), {QStringLiteral("Return")});
    EXPECT_TRUE(refused.contains(QStringLiteral("複写に失敗しました．"))) << refused.toStdString();
    EXPECT_EQ(readFile(copy), QByteArray("first draft\n"));
}

// A program dropped on ShortCut and "スタートアップに登録" chosen: a desktop entry in the session's
// own autostart folder ($XDG_CONFIG_HOME/autostart) that starts the program.
TEST_F(ToolsPath, ShortcutInTheStartupFolderOfTheSession)
{
    StartRecorder recorder(makeFolder(QStringLiteral("records")));
    const QString program = recorder.writeScript(makeFolder(QStringLiteral("apps")), QStringLiteral("editor"));
    const QString paletteId = startPalette();

    dropOnButton({program}, paletteId, PaletteButton::ShortCut);
    window(palette::popupMenu());
    x->pressKeys({QStringLiteral("Down"), QStringLiteral("Return")}); // "スタートアップに登録"

    const QString shortcut = path(QStringLiteral("home/.config/autostart/editorへのｼｮｰﾄｶｯﾄ.desktop"));
    for (int i = 0; i < 100 && !QFile::exists(shortcut); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(shortcut)) << "no shortcut in the autostart folder; it holds: "
                                         << QDir(path(QStringLiteral("home/.config/autostart")))
                                                .entryList(QDir::Files)
                                                .join(QLatin1Char(' '))
                                                .toStdString();
    const QString entry = QString::fromUtf8(readFile(shortcut));
    EXPECT_TRUE(entry.contains(QStringLiteral("Type=Application"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(program)) << entry.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("home/.local/share/applications/editorへのｼｮｰﾄｶｯﾄ.desktop"))));
}

} // namespace
} // namespace zuno::test

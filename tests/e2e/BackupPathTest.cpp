// Backup sets as a user keeps them: the backup window opened from the palette, sources and the
// destination dragged in from a file manager, the set registered (BACKUP1.ZBD), a backup run, and a
// restore run that brings back what was lost.
#include "PaletteSession.h"

#include <QDir>
#include <QFile>

namespace zuno::test
{
namespace
{

// Places inside BackUpForm, from its layout in twips (15 per pixel): a control's middle, given its
// own rectangle and the offset of the frame or picture box that holds it.
QPoint middle(int parentLeft, int parentTop, int left, int top, int width, int height)
{
    return QPoint((parentLeft + left + width / 2) / 15, (parentTop + top + height / 2) / 15);
}
const QPoint DestinationBox = middle(60, 330, 120, 240, 5325, 315); // Text1 in Frame2
const QPoint SourceList = middle(60, 1050, 150, 240, 5265, 1680);   // BackUpListview1 in Frame1
const QPoint FirstSourceRow(SourceList.x(), (1050 + 240) / 15 + 10);
const QPoint RegisterButton = middle(75, 3600, 90, 480, 5355, 375);  // "条   件   登   録"
const QPoint BackupButton = middle(75, 3600, 90, 960, 1695, 495);    // "ﾊﾞｯｸｱｯﾌﾟの開始"
const QPoint RestoreButton = middle(75, 3600, 1920, 960, 1695, 495); // "復元の開始"
const QPoint ExitButton = middle(75, 3600, 3750, 960, 1695, 495);    // "終了"

class BackupPath : public PaletteSession
{
  protected:
    QString backupWindow() { return window({QStringLiteral("定期ﾊﾞｯｸｱｯﾌﾟ"), {}, QStringLiteral("zunoex"), {}}); }

    // "ﾌｧｲﾙ、ﾌｫﾙﾀﾞの上書き確認をしますか？" answered No: copy without asking; then the run's
    // progress window comes and goes.
    void runWithoutConfirmation(const QString &form, QPoint button)
    {
        x->click(form, button);
        answer(palette::box(), {QStringLiteral("Escape")});
        backupWindow(); // restored when the run has ended
    }
};

TEST_F(BackupPath, RegistersASetBacksItUpAndRestoresTheLostFiles)
{
    const QString docs = makeFolder(QStringLiteral("work/docs/old letters"));
    const QString letter = writeFile(QStringLiteral("work/docs/old letters/to anna.txt"), "Dear Anna,\n");
    const QString plan = writeFile(QStringLiteral("work/docs/plan.txt"), QByteArray(5000, 'p'));
    const QString todo = writeFile(QStringLiteral("work/todo.txt"), "buy milk\n");
    const QString destination = makeFolder(QStringLiteral("usb stick"));
    const QString paletteId = startPalette();

    x->click(paletteId, palette::buttonCentre(PaletteButton::backup));
    const QString form = backupWindow();
    dropFiles({path(QStringLiteral("work/docs")), todo}, form, SourceList);
    dropFiles({destination}, form, DestinationBox);

    x->click(form, RegisterButton);
    const QString question = readAndAnswer(palette::box(), {QStringLiteral("Return")}); // Yes: save
    EXPECT_TRUE(question.contains(QStringLiteral("ファイル1を保存しますか？"))) << question.toStdString();
    backupWindow();
    const QStringList set = readLines(programFile(QStringLiteral("BACKUP1.ZBD")));
    const QStringList expectedSet = {QLatin1Char('"') + destination + QLatin1Char('"'), QStringLiteral("\" 1\""),
                                     QLatin1Char('"') + path(QStringLiteral("work/docs")) + QLatin1Char('"'),
                                     QStringLiteral("\"ﾌｫﾙﾀﾞ-\""), QLatin1Char('"') + todo + QLatin1Char('"')};
    ASSERT_EQ(set.mid(0, 5), expectedSet) << set.join(QLatin1Char('|')).toStdString();

    runWithoutConfirmation(form, BackupButton);
    EXPECT_EQ(readFile(destination + QStringLiteral("/docs/old letters/to anna.txt")), QByteArray("Dear Anna,\n"));
    EXPECT_EQ(readFile(destination + QStringLiteral("/docs/plan.txt")), QByteArray(5000, 'p'));
    EXPECT_EQ(readFile(destination + QStringLiteral("/todo.txt")), QByteArray("buy milk\n"));

    // Files lost and a folder emptied; the restore run of both entries brings them back.
    ASSERT_TRUE(QFile::remove(todo));
    ASSERT_TRUE(QFile::remove(letter));
    ASSERT_TRUE(QFile::remove(plan));
    x->click(form, FirstSourceRow);
    x->key(form, {QStringLiteral("ctrl+a")});
    runWithoutConfirmation(form, RestoreButton);
    EXPECT_EQ(readFile(letter), QByteArray("Dear Anna,\n"));
    EXPECT_EQ(readFile(plan), QByteArray(5000, 'p'));
    EXPECT_EQ(readFile(todo), QByteArray("buy milk\n"));
    EXPECT_TRUE(QDir(docs).exists());

    x->click(form, ExitButton);
    waitUntilGone(form, QStringLiteral("the backup window"));
}

} // namespace
} // namespace zuno::test

// Dropping files on Ango: protect and restore through the real library and real files, with the
// fake desktop answering the boxes and a person's typing answering Form5.
#include "ProtectFixture.h"

#include "extension/protect/core/KorvalLibrary.h"
#include "extension/protect/gui/Form4.h"
#include "extension/protect/gui/ProtectTool.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace zuno
{
namespace
{

// Box texts compared in full: the mismatch box, the prompt for the second entry, the refusal of a
// file whose name and header disagree, and the question after a restore.
const QString Mismatch = QStringLiteral("パスワードが一致しません\r再入力して下さい");
const QString EnterAgain = QStringLiteral("もう一度，同じパスワードを入力して下さい");
// The lines are joined with \r, the line break every box text here uses.
const QString CannotProcess = QStringLiteral("このファイルは暗号化ファイルの可能性がありますが，\r"
                                             "名前が変えられている．又は，内容に手が加えられている可能性があります\r"
                                             "このままでは，処理できません");
const QString RestoredAsk = QStringLiteral("正常に復元できました．\r暗号ファイルを消去しますか？");

class ProtectToolTest : public test::ProtectFixture
{
  protected:
    // The palette holds the tool for the Ango button. The reference dynamic_cast throws if that
    // button holds another type.
    ProtectTool &tool(ExpandForm &palette) { return dynamic_cast<ProtectTool &>(*palette.tool(PaletteButton::Ango)); }

    // Protects `path` with `password` typed twice and every box answered with its first button.
    void protectFile(ExpandForm &palette, const QString &path, const QString &password)
    {
        // Protect takes two entries in one Form5 window, so one scripted answer types the password
        // twice.
        platform.dialogAnswers.push_back(test::typePasswords({password, password}));
        tool(palette).Ango_OLEDragDrop({path});
    }

    void restoreFile(ExpandForm &palette, const QString &path, const QString &password)
    {
        // Restore takes a single entry.
        platform.dialogAnswers.push_back(test::typePasswords({password}));
        tool(palette).Ango_OLEDragDrop({path});
    }
};

// Follows one protect run with the minutes setting " 3": Form5, the confirmation, Form4 just as
// the library call begins, the final box and sound, and the bytes written.
TEST_F(ProtectToolTest, ProtectsMemoTxtAsTheLibraryWouldKeepingThePlainFile)
{
    ExpandForm &palette = loadPalette(" 3");
    const QByteArray plain = test::patternBytes(5000);
    test::writeBytes(doc("MEMO.TXT"), plain);
    const QString protectedPath = doc("MEMO.ZPF");

    struct Seen {
        bool shown = false;
        QString caption, fileText;
        bool dedEndVisible = true;
        QPoint pos;
        bool timerActive = true;
    } seen;
    // beforeLibraryCall runs just before the library is called while Form4 is up, so the hook
    // captures the window's state at that moment.
    tool(palette).beforeLibraryCall = [&](Form4 &form4) {
        seen = {form4.isVisible(),     form4.caption(), form4.fileText(),
                form4.dedEndVisible(), form4.pos(),     palette.Timer1->isActive()};
    };
    platform.dialogAnswers.push_back(test::typePasswords({QStringLiteral("abc123"), QStringLiteral("abc123")}));
    tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});

    ASSERT_EQ(platform.dialogTitles, std::vector<QString>{QStringLiteral("パスワードﾞ入力")});
    // Attributes and size appear in numberField form with a leading space. The password shows as
    // eight stars even though only six characters were typed.
    const QString confirmation = doc("MEMO.TXT") + QStringLiteral("\r暗号化ファイル名:") + protectedPath +
                                 QStringLiteral("\rファイル拡張子  :TXT\rファイル属性    : 32\r"
                                                "ファイルサイズ  : 5000\rパスワード      :********");
    const QString done =
        QStringLiteral("正常に暗号化できました．\r") + doc("MEMO.TXT") + QStringLiteral("  ->  ") + protectedPath;
    EXPECT_EQ(platform.messageTexts(), (QStringList{EnterAgain, confirmation, done}));
    // The confirmation uses style 1 and the success box style 0, as angoReport gives for a
    // success.
    EXPECT_EQ(styleCode(platform.messages[1].style), 1);
    EXPECT_EQ(styleCode(platform.messages[2].style), 0);
    EXPECT_EQ(platform.messages[2].title, QStringLiteral("暗号化"));
    // kinou.wav is taken from the program folder and played once for the run.
    EXPECT_EQ(platform.sounds, std::vector<QString>{dir.filePath("kinou.wav")});

    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption,
              QStringLiteral("暗号化処理中　( ") + doc("MEMO.TXT") + QStringLiteral(" -> ") + protectedPath);
    EXPECT_EQ(seen.fileText,
              QStringLiteral("暗号化処理中です：　処理ファイル[ ") + doc("MEMO.TXT") + QStringLiteral(" ]"));
    EXPECT_FALSE(seen.dedEndVisible);
    // Form4 stands at the place Form4Test checks: 436, 419 pixels.
    EXPECT_EQ(seen.pos, QPoint((9600 - 3060) / 15, (7680 - 1395) / 15));
    EXPECT_FALSE(seen.timerActive);          // the idle timer is stopped while the tool runs ...
    EXPECT_TRUE(palette.Timer1->isActive()); // ... and re-armed at the end
    // The timer is re-armed at 60000 ms even though the minutes setting was " 3".
    EXPECT_EQ(palette.Timer1->interval(), 60000);
    // Form4 is gone by the end: no Form4 child of the palette is left.
    EXPECT_EQ(palette.findChildren<Form4 *>().size(), 0);
    EXPECT_TRUE(palette.isEnabled());

    // The plain file stays; the protected file is what the library writes for the same arguments.
    EXPECT_EQ(test::fileBytes(doc("MEMO.TXT")), plain);
    // A second, direct call with the strings the tool should pass (extension TXT, attributes "
    // 32", size " 5000") writes reference.bin for comparison.
    KorvalLibrary &korval = KorvalLibrary::inProgramFolder(dir.path());
    ASSERT_TRUE(korval.load());
    EXPECT_EQ(korval.AngoGo(doc("MEMO.TXT"), doc("reference.bin"), QStringLiteral("TXT"), QStringLiteral(" 32"),
                            QStringLiteral(" 5000"), QStringLiteral("abc123")),
              0);
    const QByteArray protectedBytes = test::fileBytes(protectedPath);
    // The protected file is 51 bytes longer than the plain one: 5000 bytes give 5051.
    EXPECT_EQ(protectedBytes.size(), plain.size() + 51);
    // Equal bytes show that the tool passed these same argument strings.
    EXPECT_TRUE(protectedBytes == test::fileBytes(doc("reference.bin")));
    // EnteredPassword keeps the accepted password after the run.
    EXPECT_EQ(tool(palette).EnteredPassword, QStringLiteral("abc123"));
}

// A file with no dot protects to README.ZPF with an empty extension field, and restoring writes
// README back with no extension.
TEST_F(ProtectToolTest, ReadmeWithoutADotGoesToReadmeZpfAndComesBack)
{
    ExpandForm &palette = loadPalette();
    const QByteArray plain = test::patternBytes(777, 3);
    test::writeBytes(doc("README"), plain);
    protectFile(palette, doc("README"), QStringLiteral("pw"));
    ASSERT_TRUE(QFile::exists(doc("README.ZPF")));
    EXPECT_TRUE(platform.messageTexts().at(1).contains(QStringLiteral("\rファイル拡張子  :\r")));

    ASSERT_TRUE(QFile::remove(doc("README")));
    platform.messages.clear();
    platform.dialogTitles.clear();
    platform.messageAnswers = {MsgAnswer::Cancel}; // keep the protected file
    restoreFile(palette, doc("README.ZPF"), QStringLiteral("pw"));
    EXPECT_EQ(platform.dialogTitles, std::vector<QString>{QStringLiteral("パスワードﾞ入力")});
    ASSERT_EQ(platform.messageTexts(), QStringList{RestoredAsk}); // asked once, no second entry
    EXPECT_EQ(styleCode(platform.messages[0].style), 1);
    // The restore box has the title 解読 and style 1. Cancel leaves the .ZPF in place.
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("解読"));
    EXPECT_EQ(test::fileBytes(doc("README")), plain);
    EXPECT_TRUE(QFile::exists(doc("README.ZPF")));
}

// On restore, Form4 shows the caption 解読処理中 with no paths, unlike protect, and DedEnd is hidden.
// OK at the final question removes the .ZPF once the plain bytes are back.
TEST_F(ProtectToolTest, RestoreShowsForm4AndDeletesTheProtectedFileOnlyAfterOk)
{
    ExpandForm &palette = loadPalette();
    const QByteArray plain = test::patternBytes(4097, 5);
    test::writeBytes(doc("MEMO.TXT"), plain);
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("Secret!"));
    ASSERT_TRUE(QFile::remove(doc("MEMO.TXT")));
    platform.messages.clear();

    QString caption, fileText;
    bool dedEnd = true;
    tool(palette).beforeLibraryCall = [&](Form4 &form4) {
        caption = form4.caption();
        fileText = form4.fileText();
        dedEnd = form4.dedEndVisible();
    };
    platform.messageAnswers = {MsgAnswer::Ok};
    restoreFile(palette, doc("MEMO.ZPF"), QStringLiteral("Secret!"));
    EXPECT_EQ(caption, QStringLiteral("解読処理中"));
    EXPECT_EQ(fileText, QStringLiteral("解読処理中です：　処理ファイル[ ") + doc("MEMO.ZPF") + QStringLiteral(" ]"));
    EXPECT_FALSE(dedEnd);
    EXPECT_EQ(platform.messageTexts(), QStringList{RestoredAsk});
    EXPECT_EQ(test::fileBytes(doc("MEMO.TXT")), plain);
    EXPECT_FALSE(QFile::exists(doc("MEMO.ZPF")));
}

// Mode 0444 on the protected file does not stop its removal after OK.
TEST_F(ProtectToolTest, AReadOnlyProtectedFileIsDeletedTooAfterOk)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("A.TXT"), "hello there");
    protectFile(palette, doc("A.TXT"), QStringLiteral("x"));
    ASSERT_TRUE(QFile::remove(doc("A.TXT")));
    ASSERT_EQ(::chmod(QFile::encodeName(doc("A.ZPF")).constData(), 0444), 0);
    platform.messageAnswers = {MsgAnswer::Ok};
    restoreFile(palette, doc("A.ZPF"), QStringLiteral("x"));
    EXPECT_EQ(test::fileBytes(doc("A.TXT")), QByteArray("hello there"));
    EXPECT_FALSE(QFile::exists(doc("A.ZPF")));
}

// Each file fails the suffix-and-magic check in a different way: a lower-case suffix, a foreign
// suffix, or a ZPF suffix over plain bytes. Each gets only the refusal box and changes nothing on
// disk.
TEST_F(ProtectToolTest, NamesAndHeadersThatDoNotAgreeAreRefusedWithTheThreeLineBox)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(300));
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("pw"));
    ASSERT_TRUE(QFile::copy(doc("MEMO.ZPF"), doc("LOWER.zpf")));
    ASSERT_TRUE(QFile::copy(doc("MEMO.ZPF"), doc("RENAMED.DAT")));
    test::writeBytes(doc("FAKE.ZPF"), test::patternBytes(300));
    const QByteArray before = test::fileBytes(doc("MEMO.ZPF"));

    for (const char *name : {"LOWER.zpf", "RENAMED.DAT", "FAKE.ZPF"}) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        platform.dialogTitles.clear();
        // The listings before and after show that no file was added or removed.
        const QStringList filesBefore = QDir(doc(QString())).entryList(QDir::Files);
        tool(palette).Ango_OLEDragDrop({doc(QString::fromLatin1(name))});
        ASSERT_EQ(platform.messageTexts(), QStringList{CannotProcess});
        EXPECT_EQ(styleCode(platform.messages[0].style), 16);
        EXPECT_TRUE(platform.dialogTitles.empty()); // no password asked
        EXPECT_EQ(QDir(doc(QString())).entryList(QDir::Files), filesBefore);
    }
    EXPECT_EQ(test::fileBytes(doc("MEMO.ZPF")), before);
}

// Inspects Form5 as it opens for protect, then rejects it, which ends the drop with no further
// dialog.
TEST_F(ProtectToolTest, Form5ShowsItsCaptionsAndTheNoteAtItsPlace)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("MEMO.TXT"), "text");
    platform.dialogAnswers.push_back([](QDialog &dialog) {
        auto &form = dynamic_cast<Form5 &>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("パスワードﾞ入力"));
        EXPECT_EQ(form.PswOk->text(), QStringLiteral("確　　　定"));
        EXPECT_EQ(form.Label1->text(), QStringLiteral("最大８文字までです．日本語は使えません半角英数字で入力"));
        EXPECT_TRUE(form.NoteLabel->text().contains(QStringLiteral("暗号化ではありません")));
        EXPECT_TRUE(form.NoteLabel->isVisible());
        EXPECT_EQ(form.PassWordText->echoMode(), QLineEdit::Password);
        // Max length 8 cuts off longer typing in the line edit itself.
        EXPECT_EQ(form.PassWordText->maxLength(), 8);
        // Adding 7 before dividing by 15 rounds to the nearest pixel: 9600 - 1042 = 8558 twips
        // give 571, not 570.
        EXPECT_EQ(form.pos(), QPoint((9600 - 1042 + 7) / 15, (7680 - 1072 + 7) / 15));
        // In protect mode the form waits for a first entry and holds no single-entry marker.
        EXPECT_TRUE(form.AwaitingFirstEntry);
        EXPECT_TRUE(form.SingleEntryMarker.isEmpty());
        dialog.reject();
        return dialog.result();
    });
    tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_EQ(platform.dialogTitles.size(), 1u);
}

TEST_F(ProtectToolTest, AWrongPasswordGivesErr7AndNoFile)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(1000));
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("right"));
    ASSERT_TRUE(QFile::remove(doc("MEMO.TXT")));
    platform.messages.clear();
    restoreFile(palette, doc("MEMO.ZPF"), QStringLiteral("wrong"));
    ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("パスワードが違います(Err７)")});
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_FALSE(QFile::exists(doc("MEMO.TXT")));
    EXPECT_TRUE(QFile::exists(doc("MEMO.ZPF")));
}

// Short files read as a zero header, so even the magic at offset 2 is ignored: 40 bytes protect to
// 91 bytes, and an empty file to 51.
TEST_F(ProtectToolTest, AFileUnderFiftyBytesIsAlwaysProtected)
{
    ExpandForm &palette = loadPalette();
    // 40 bytes that even carry the magic at offset 2: too short for a header, so a plain file.
    QByteArray bytes(40, 'z');
    bytes.replace(2, 17, "REVERIRAZERADEVAD");
    test::writeBytes(doc("SHORT.TXT"), bytes);
    protectFile(palette, doc("SHORT.TXT"), QStringLiteral("pw"));
    EXPECT_EQ(test::fileBytes(doc("SHORT.ZPF")).size(), 40 + 51);
    test::writeBytes(doc("EMPTY.TXT"), QByteArray());
    protectFile(palette, doc("EMPTY.TXT"), QStringLiteral("pw"));
    EXPECT_EQ(test::fileBytes(doc("EMPTY.ZPF")).size(), 51);
}

// Two files are dropped at once and only TWO.TXT, the first, is protected. ONE.TXT was protected
// by the earlier drop, which is why two dialogs and two success boxes are counted in all.
TEST_F(ProtectToolTest, OnlyTheFirstDroppedFileCounts)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("ONE.TXT"), "one");
    test::writeBytes(doc("TWO.TXT"), "two");
    protectFile(palette, doc("ONE.TXT"), QStringLiteral("pw"));
    platform.dialogAnswers.push_back(test::typePasswords({QStringLiteral("pw"), QStringLiteral("pw")}));
    tool(palette).Ango_OLEDragDrop({doc("TWO.TXT"), doc("ONE.TXT")});
    EXPECT_TRUE(QFile::exists(doc("TWO.ZPF")));
    EXPECT_EQ(platform.dialogTitles.size(), 2u);
    EXPECT_EQ(platform.messageTexts().filter(QStringLiteral("正常に暗号化できました．")).size(), 2);
}

// messageAnswers are used one per box in order. The first OK answers the second-entry prompt, and
// the next answer meets the mismatch box.
TEST_F(ProtectToolTest, DifferentEntriesAskAgainOrCancelWithNothingWritten)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(100));

    // OK at the mismatch box starts over with two entries.
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok};
    platform.dialogAnswers.push_back(test::typePasswords(
        {QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("new1"), QStringLiteral("new1")}));
    tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});
    ASSERT_GE(platform.messages.size(), 4u);
    EXPECT_EQ(platform.messages[0].text, EnterAgain);
    EXPECT_EQ(platform.messages[1].text, Mismatch);
    // The mismatch box uses style 17. After OK, the prompt for a second entry comes again with the
    // next pair.
    EXPECT_EQ(styleCode(platform.messages[1].style), 17);
    EXPECT_EQ(platform.messages[2].text, EnterAgain);
    EXPECT_EQ(tool(palette).EnteredPassword, QStringLiteral("new1"));
    EXPECT_TRUE(QFile::exists(doc("MEMO.ZPF")));
    ASSERT_TRUE(QFile::remove(doc("MEMO.ZPF")));

    // Cancel: "作業を中断しました" and nothing more.
    platform.messages.clear();
    // This time Cancel meets the mismatch box.
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    platform.dialogAnswers.push_back(test::typePasswords({QStringLiteral("abc"), QStringLiteral("abd")}));
    tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_EQ(platform.messageTexts(), (QStringList{EnterAgain, Mismatch, QStringLiteral("作業を中断しました")}));
    // The cancellation note has style 0, no file is written and EnteredPassword is cleared.
    EXPECT_EQ(styleCode(platform.messages[2].style), 0);
    EXPECT_FALSE(QFile::exists(doc("MEMO.ZPF")));
    EXPECT_TRUE(tool(palette).EnteredPassword.isEmpty());
}

// PassWordText holds at most 8 characters, so typing nine keeps abcdefgh both when protecting and
// when restoring, and the two entries match.
TEST_F(ProtectToolTest, NineTypedCharactersGiveTheFirstEightInBothModes)
{
    ExpandForm &palette = loadPalette();
    const QByteArray plain = test::patternBytes(999);
    test::writeBytes(doc("MEMO.TXT"), plain);
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("abcdefghi"));
    EXPECT_EQ(tool(palette).EnteredPassword, QStringLiteral("abcdefgh"));
    ASSERT_TRUE(QFile::remove(doc("MEMO.TXT")));
    platform.messageAnswers = {MsgAnswer::Cancel};
    restoreFile(palette, doc("MEMO.ZPF"), QStringLiteral("abcdefghi"));
    EXPECT_EQ(test::fileBytes(doc("MEMO.TXT")), plain);
}

// Closing Form5 from its title bar counts as cancel, with or without a first entry: no .ZPF is
// written and no confirmation is shown.
TEST_F(ProtectToolTest, ClosingForm5IsCancelInBothModes)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(64));
    // Protect: closed after the first entry, and closed without any entry.
    for (const QStringList &typed : {QStringList{QStringLiteral("pw")}, QStringList{}}) {
        platform.messages.clear();
        platform.dialogAnswers.push_back(test::closeWindow(typed));
        tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});
        EXPECT_FALSE(QFile::exists(doc("MEMO.ZPF")));
        EXPECT_EQ(platform.messageTexts().filter(QStringLiteral("暗号化ファイル名:")).size(), 0);
    }
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("pw"));
    ASSERT_TRUE(QFile::remove(doc("MEMO.TXT")));

    // Restore: the marker is never tried as a password: no library call, no box at all.
    platform.messages.clear();
    platform.dialogAnswers.push_back(test::closeWindow());
    tool(palette).Ango_OLEDragDrop({doc("MEMO.ZPF")});
    // Closing Form5 on restore gives no library call and no box, and EnteredPassword stays empty.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(tool(palette).EnteredPassword.isEmpty());
    // The same when the fake closes it (no answer scripted).
    tool(palette).Ango_OLEDragDrop({doc("MEMO.ZPF")});
    // With no scripted answer the fake closes Form5 itself, with the same outcome.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(QFile::exists(doc("MEMO.TXT")));
}

// An entry with a character outside printable ASCII (Japanese, full-width letters or a tab) gets
// the NotAscii box and is cleared, and Form5 stays open waiting for a first entry. Space and ! are
// printable, so "ok pw!" is accepted.
TEST_F(ProtectToolTest, APasswordOutsidePrintableAsciiGetsAMessageInForm5)
{
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(64));
    platform.dialogAnswers.push_back([](QDialog &dialog) {
        auto &form = dynamic_cast<Form5 &>(dialog);
        for (const QString &bad : {QStringLiteral("パス"), QStringLiteral("ａｂｃ"), QStringLiteral("tab\there")}) {
            form.PassWordText->setText(bad);
            QTest::mouseClick(form.PswOk, Qt::LeftButton);
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.AwaitingFirstEntry); // a refused entry is no first entry
            EXPECT_TRUE(form.PassWordText->text().isEmpty());
        }
        return test::typePasswords({QStringLiteral("ok pw!"), QStringLiteral("ok pw!")})(dialog);
    });
    tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});
    const QStringList texts = platform.messageTexts();
    ASSERT_GE(texts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i], Form5::NotAscii);
        EXPECT_EQ(styleCode(platform.messages[i].style), 16);
    }
    EXPECT_EQ(tool(palette).EnteredPassword, QStringLiteral("ok pw!"));
    EXPECT_TRUE(QFile::exists(doc("MEMO.ZPF")));
}

// An existing .ZPF of the target name brings a question after the confirmation, answered third. No
// keeps the old bytes, and Yes lets the library write over them.
TEST_F(ProtectToolTest, AnExistingProtectedOrRestoredFileIsReplacedOnlyAfterYes)
{
    ExpandForm &palette = loadPalette();
    const QByteArray plain = test::patternBytes(2000);
    test::writeBytes(doc("MEMO.TXT"), plain);
    test::writeBytes(doc("MEMO.ZPF"), "an older file of the same name");

    const QString question = doc("MEMO.ZPF") + QStringLiteral("\rは既に存在します．上書きしてもよろしいですか？");
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::No};
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("pw"));
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text, question);
    // The overwrite question has style 36, the same as DedEnd's question.
    EXPECT_EQ(styleCode(platform.messages[2].style), 36);
    EXPECT_EQ(test::fileBytes(doc("MEMO.ZPF")), QByteArray("an older file of the same name"));

    platform.messages.clear();
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Yes};
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("pw"));
    EXPECT_EQ(test::fileBytes(doc("MEMO.ZPF")).size(), plain.size() + 51);

    // Restoring next to a plain file of the restored name.
    test::writeBytes(doc("MEMO.TXT"), "edited since");
    platform.messages.clear();
    platform.messageAnswers = {MsgAnswer::No};
    // On restore, the question about the plain name comes first, since restoredPath knows that
    // name from the header. No leaves the edited file as it is.
    restoreFile(palette, doc("MEMO.ZPF"), QStringLiteral("pw"));
    ASSERT_EQ(platform.messageTexts(),
              QStringList{doc("MEMO.TXT") + QStringLiteral("\rは既に存在します．上書きしてもよろしいですか？")});
    EXPECT_EQ(test::fileBytes(doc("MEMO.TXT")), QByteArray("edited since"));

    platform.messages.clear();
    // Yes replaces MEMO.TXT with the restored bytes, and Cancel at the final box keeps the .ZPF.
    platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    restoreFile(palette, doc("MEMO.ZPF"), QStringLiteral("pw"));
    EXPECT_EQ(test::fileBytes(doc("MEMO.TXT")), plain);
}

// A folder, a missing file and a FIFO all get the same load-failure box before any password is
// asked.
TEST_F(ProtectToolTest, FoldersAndUnreadableFilesFailToLoad)
{
    ExpandForm &palette = loadPalette();
    ASSERT_TRUE(QDir(doc(QString())).mkdir(QStringLiteral("sub.d")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(doc("pipe")).constData(), 0600), 0); // would block a plain open
    for (const QString &path : {doc("sub.d"), doc("missing.txt"), doc("pipe")}) {
        platform.messages.clear();
        tool(palette).Ango_OLEDragDrop({path});
        ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("ファイルのロードに失敗しました．")});
        EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    }
    EXPECT_TRUE(platform.dialogTitles.empty());
}

// Dots in a folder name do not shorten the file name: NOTES in v1.2 becomes NOTES.ZPF in that
// folder, not v1.ZPF beside it.
TEST_F(ProtectToolTest, NamesAreMadeInsideTheDroppedFilesFolder)
{
    ExpandForm &palette = loadPalette();
    ASSERT_TRUE(QDir(doc(QString())).mkdir(QStringLiteral("v1.2")));
    const QString plainPath = doc("v1.2/NOTES");
    test::writeBytes(plainPath, "notes");
    protectFile(palette, plainPath, QStringLiteral("pw"));
    EXPECT_TRUE(QFile::exists(doc("v1.2/NOTES.ZPF")));
    EXPECT_FALSE(QFile::exists(doc("v1.ZPF")));
    ASSERT_TRUE(QFile::remove(plainPath));
    platform.messageAnswers = {MsgAnswer::Cancel};
    restoreFile(palette, doc("v1.2/NOTES.ZPF"), QStringLiteral("pw"));
    EXPECT_EQ(test::fileBytes(plainPath), QByteArray("notes"));
}

// A 1000000000-byte file is refused with its own box before Form5 opens, and nothing is written.
TEST_F(ProtectToolTest, AFileTooLargeForTheFormatIsRefusedBeforeAnythingIsAsked)
{
    ExpandForm &palette = loadPalette();
    {
        QFile big(doc("BIG.BIN"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(1000000000)); // sparse: no disk space is used
    }
    tool(palette).Ango_OLEDragDrop({doc("BIG.BIN")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("このファイルは大きすぎるため暗号化できません．")));
    EXPECT_TRUE(platform.dialogTitles.empty());
    EXPECT_FALSE(QFile::exists(doc("BIG.ZPF")));
}

// Without libkorval.so the drop reports the missing path, asks nothing and leaves Timer1 running.
// The library is looked for again at the next drop, so copying it in later works.
TEST_F(ProtectToolTest, AMissingLibraryIsReportedAndThePaletteGoesOn)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("libkorval.so")));
    ExpandForm &palette = loadPalette(" 2");
    test::writeBytes(doc("MEMO.TXT"), "text");
    tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("ファイル操作ライブラリを読み込めませんでした．\r") + dir.filePath("libkorval.so")));
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_TRUE(platform.dialogTitles.empty());
    EXPECT_TRUE(palette.Timer1->isActive());

    // Put in place later, the library is found at the next drop.
    ASSERT_TRUE(QFile::copy(test::builtProgram(QStringLiteral("libkorval.so")), dir.filePath("libkorval.so")));
    protectFile(palette, doc("MEMO.TXT"), QStringLiteral("pw"));
    EXPECT_TRUE(QFile::exists(doc("MEMO.ZPF")));
}

// LACKING_KORVAL is the built LackingKorval.c, a library without FileSeparateGo. The box names
// that function and the library path, and nothing is protected.
TEST_F(ProtectToolTest, ALibraryLackingANameIsReported)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("libkorval.so")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LACKING_KORVAL), dir.filePath("libkorval.so")));
    ExpandForm &palette = loadPalette();
    test::writeBytes(doc("MEMO.TXT"), "text");
    tool(palette).Ango_OLEDragDrop({doc("MEMO.TXT")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("ファイル操作ライブラリに必要な関数がありません：FileSeparateGo\r") +
                  dir.filePath("libkorval.so"));
    EXPECT_FALSE(QFile::exists(doc("MEMO.ZPF")));
}

// Sends real drag-enter and drop events to the Ango image. The enter must be accepted, and of the
// two dropped URLs only the first is protected.
TEST_F(ProtectToolTest, ARealDropOnTheAngoButtonProtectsTheFile)
{
    ExpandForm &palette = loadPalette();
    palette.show();
    test::writeBytes(doc("DROP.TXT"), test::patternBytes(321));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(doc("DROP.TXT")), QUrl::fromLocalFile(doc("other.txt"))});
    QLabel *button = palette.image(PaletteButton::Ango);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(enter.isAccepted());
    platform.dialogAnswers.push_back(test::typePasswords({QStringLiteral("pw"), QStringLiteral("pw")}));
    QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &dropEvent);
    EXPECT_TRUE(QFile::exists(doc("DROP.ZPF")));
    EXPECT_FALSE(QFile::exists(doc("other.ZPF")));
}

} // namespace
} // namespace zuno

// The overwrite confirmation window: its texts, its three answers, and that it is only hidden.
#include "extension/tools/gui/CpMvMsgForm.h"

#include "support/FakePlatform.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

TEST(CpMvMsgForm, EveryLabelAndButtonCharacterForCharacter)
{
    CpMvMsgForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("コピーメッセイジウインドウ"));
    // Pairs of label and expected text. Label9 carries the second size caption and Label8 a
    // separate line, so the pairs follow the texts rather than the numbering.
    const std::pair<QLabel *, const char *> labels[] = {
        {form.Label1, "コピー元"},
        {form.Label2, "ファイル名"},
        {form.Label3, "日　付"},
        {form.Label4, "サイズ"},
        {form.Label5, "コピー先"},
        {form.Label6, "ファイル名"},
        {form.Label7, "日　付"},
        {form.Label9, "サイズ"},
        {form.Label8, "こちらにコピーします"},
        {form.Label10, "選択されたファイルの処理法："},
    };
    for (const auto &[label, text] : labels)
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    EXPECT_EQ(form.objOverWrite->text(), QStringLiteral("上書きする"));
    EXPECT_EQ(form.objNotOverWirte->text(), QStringLiteral("上書きしない"));
    // One half-width blank after を.
    EXPECT_EQ(form.objCancel->text(), QString::fromUtf8("コピー処理を 全て中止"));
}

TEST(CpMvMsgForm, ShowsBothFilesFacts)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("元.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.close();

    CpMvMsgForm form;
    // CopyFileFacts::of reads an existing file: its size in bytes as decimal text and a non-empty
    // date text. showFiles takes facts as name, date and size.
    const CopyFileFacts base = CopyFileFacts::of(source);
    EXPECT_EQ(base.sizeText, QStringLiteral("1234"));
    EXPECT_FALSE(base.dateText.isEmpty());
    // The destination facts are given literally, so the form shows them unchanged even for a path
    // that does not exist.
    form.showFiles(base, {QStringLiteral("/dest/元.txt"), QStringLiteral("2001/02/03 04:05:06"), QStringLiteral("77")});
    EXPECT_EQ(form.objBaseFileName->text(), source);
    EXPECT_EQ(form.objBaseFileDate->text(), base.dateText);
    EXPECT_EQ(form.objBaseFileSize->text(), QStringLiteral("1234"));
    EXPECT_EQ(form.objDestFileName->text(), QStringLiteral("/dest/元.txt"));
    EXPECT_EQ(form.objDestFileDate->text(), QStringLiteral("2001/02/03 04:05:06"));
    EXPECT_EQ(form.objDestFileSize->text(), QStringLiteral("77"));

    // For a missing path, both the date and the size come back empty.
    const CopyFileFacts missing = CopyFileFacts::of(dir.filePath(QStringLiteral("none")));
    EXPECT_TRUE(missing.dateText.isEmpty());
    EXPECT_TRUE(missing.sizeText.isEmpty());
}

// A person pressing one button of the shown window with the mouse.
FakePlatform::DialogAnswer press(QPushButton *CpMvMsgForm::*button)
{
    // The returned callback stands in for the modal show. FakePlatform runs it with the dialog,
    // and what it returns is the result the platform reports.
    return [button](QDialog &dialog) {
        auto &form = static_cast<CpMvMsgForm &>(dialog);
        EXPECT_TRUE(form.isVisible());
        // The click goes through a pointer to member, so one helper serves all three buttons.
        QTest::mouseClick(form.*button, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()); // the button hid it
        return form.result();
    };
}

TEST(CpMvMsgForm, EachButtonAnswersAndHides)
{
    struct Case {
        QPushButton *CpMvMsgForm::*button;
        qint16 answer;
        bool cancelled;
    };
    // Overwrite answers 1, do-not-overwrite answers 2 and stop answers -1. Only stop sets
    // CopyCancelled.
    const Case cases[] = {
        {&CpMvMsgForm::objOverWrite, 1, false},
        {&CpMvMsgForm::objNotOverWirte, 2, false},
        {&CpMvMsgForm::objCancel, -1, true},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh parent and platform, so each ask starts from a new form.
        QWidget main;
        FakePlatform platform;
        CpMvMsgForm &form = CpMvMsgForm::of(main);
        // Preset to 6 so the checks prove that the click wrote the answer rather than leaving it.
        form.OverwriteAnswer = 6;
        form.showFiles({QStringLiteral("/a"), {}, {}}, {QStringLiteral("/b"), {}, {}});
        platform.dialogAnswers.push_back(press(c.button));
        // ask returns the stored answer and shows the window once, under its own title, through
        // the platform.
        EXPECT_EQ(form.ask(platform), c.answer);
        EXPECT_EQ(form.OverwriteAnswer, c.answer);
        EXPECT_EQ(form.CopyCancelled, c.cancelled);
        ASSERT_EQ(platform.dialogTitles.size(), 1u);
        EXPECT_EQ(platform.dialogTitles[0], QStringLiteral("コピーメッセイジウインドウ"));
    }
}

TEST(CpMvMsgForm, HiddenNotUnloadedKeepsTextsAndAnswers)
{
    QWidget main;
    FakePlatform platform;
    // of() hands back the same form for the same parent, as checked below, so answers and texts
    // carry over between asks.
    CpMvMsgForm &form = CpMvMsgForm::of(main);
    form.showFiles({QStringLiteral("/src/a"), QStringLiteral("d1"), QStringLiteral("1")},
                   {QStringLiteral("/dst/a"), QStringLiteral("d2"), QStringLiteral("2")});
    // Two "上書きしない" in two consecutive prompts: 2, and the stop flag untouched.
    platform.dialogAnswers.push_back(press(&CpMvMsgForm::objNotOverWirte));
    platform.dialogAnswers.push_back(press(&CpMvMsgForm::objNotOverWirte));
    form.ask(platform);
    form.ask(platform);
    EXPECT_EQ(form.OverwriteAnswer, 2);
    EXPECT_FALSE(form.CopyCancelled);

    // Still the same window, with the texts it had.
    EXPECT_EQ(&CpMvMsgForm::of(main), &form);
    EXPECT_EQ(form.objBaseFileName->text(), QStringLiteral("/src/a"));
    EXPECT_EQ(form.objDestFileSize->text(), QStringLiteral("2"));

    // The stop button sets the flag; a later "上書きする" does not clear it.
    platform.dialogAnswers.push_back(press(&CpMvMsgForm::objCancel));
    platform.dialogAnswers.push_back(press(&CpMvMsgForm::objOverWrite));
    form.ask(platform);
    form.ask(platform);
    EXPECT_EQ(form.OverwriteAnswer, 1);
    EXPECT_TRUE(form.CopyCancelled);
}

TEST(CpMvMsgForm, ClosingAnotherWayLeavesTheAnswer)
{
    QWidget main;
    FakePlatform platform;
    CpMvMsgForm &form = CpMvMsgForm::of(main);
    // Closing without a button leaves the preset 6 as both the answer and the return value, and
    // does not set the stop flag.
    form.OverwriteAnswer = 6;
    platform.dialogAnswers.push_back([](QDialog &dialog) {
        dialog.close(); // the title bar's close box
        return dialog.result();
    });
    EXPECT_EQ(form.ask(platform), 6);
    EXPECT_FALSE(form.CopyCancelled);
}

TEST(CpMvMsgForm, ARealModalShowEndsWhenAButtonHidesTheWindow)
{
    CpMvMsgForm form;
    // Both timers are children of the form. The click at 50 ms should end exec by hiding the
    // window. The done() at 5000 ms only ends a hung loop, which the 4000 ms bound then reports.
    QTimer::singleShot(50, &form, [&form] { QTest::mouseClick(form.objNotOverWirte, Qt::LeftButton); });
    QTimer::singleShot(5000, &form, [&form] { form.done(QDialog::Rejected); }); // a hung exec fails, not hangs
    QElapsedTimer clock;
    clock.start();
    form.exec();
    EXPECT_LT(clock.elapsed(), 4000);
    // The click stored 2 and left the form hidden.
    EXPECT_EQ(form.OverwriteAnswer, 2);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace zuno

// The launcher window with its main menu and options window: the menu's items in the window, the
// extension program at start-up, the idle timer around the options window, and the options applied
// by reloading the window (both files written and read back, the extension program started again
// when its link is on) or left alone by "キャンセル".
#include "launcher/gui/RancherMenus.h"
#include "launcher/core/LauncherFiles.h"
#include "launcher/gui/Form8.h"
#include "launcher/gui/RancherForm.h"

#include "support/LauncherFileFixture.h"
#include "support/RealDesktopPlatform.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace zuno;
using namespace zuno::test;

namespace
{

// The one argument the extension program must receive: extensionRuns checks every recorded start
// against it, and the start-up test compares the platform's recorded arguments with it.
const QString Token = QStringLiteral("@MzcyYpbzfi@");

// Each test gets a fresh temporary program folder holding an executable zunoex script, plus a
// RealDesktopPlatform whose queued dialog answers, recorded messages and recorded starts the tests
// read and reset.
class RancherMenusTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Every later step writes into this folder, so a failed creation stops the test before any
        // file is touched.
        ASSERT_TRUE(dir.isValid());
        // A stand-in extension program that records each start in the program folder.
        writeFile(dir.filePath(QStringLiteral("zunoex")),
                  "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/starts.txt\"\n");
        // Without the owner-execute bit the script could not run, so starts.txt would never appear
        // and extensionRuns would wait out its full ten seconds.
        QFile::setPermissions(dir.filePath(QStringLiteral("zunoex")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Both files sit directly in the folder handed to RancherForm, which is where start() makes
    // the window look for them.
    QString prgPath() const { return dir.filePath(QStringLiteral("zuno.prg")); }
    QString iniPath() const { return dir.filePath(QStringLiteral("zunorun.ini")); }

    // Files holding one entry and the given settings lines.
    void writeFiles(const QByteArray &settings = defaultSettings())
    {
        // The header's count is " 1" to match the single entry appended below, which points at the
        // temporary folder itself with the command memo and number 1.
        Header header;
        header.count = QStringLiteral(" 1");
        writeFile(prgPath(), valueLines(header.lines() +
                                        entryLines(QStringLiteral("メモ"), dir.path(), QStringLiteral("memo"), 1)));
        // The settings default to defaultSettings(); tests that need a setting on pass their own
        // valueLines.
        writeFile(iniPath(), settings);
    }

    // What a person does in the options window while it is shown modally.
    void answerOptionsWindow(std::function<int(Form8 &)> answer)
    {
        // Queued at the back of platform.dialogAnswers, so answers line up in the order they are
        // queued; the cast requires the shown modal window to be a Form8.
        platform.dialogAnswers.push_back([answer](QDialog &window) { return answer(static_cast<Form8 &>(window)); });
    }

    // Each call builds a new window over the same folder, so one test can start twice and see both
    // start-ups in the same platform record.
    std::unique_ptr<RancherForm> start()
    {
        auto form = std::make_unique<RancherForm>(platform, dir.path());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value; a failed load is reported and the form is still shown.
        EXPECT_EQ(form->Form_Load(), RancherForm::StartResult::Running);
        form->show();
        return form;
    }

    // How many times the stand-in ran, each with the token.
    int extensionRuns(int expected)
    {
        // One line is appended to this file per run of the script.
        const QString path = dir.filePath(QStringLiteral("starts.txt"));
        QDeadlineTimer deadline(10000);
        // The script runs on its own, so this polls every 10 ms for up to ten seconds until the
        // file holds the expected number of lines; on timeout it counts whatever is there.
        while (readFile(path).count('\n') < expected && !deadline.hasExpired())
            QThread::msleep(10);
        // SkipEmptyParts drops the empty piece after the final newline, so two lines count as two
        // starts.
        const QStringList runs = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &argument : runs)
            EXPECT_EQ(argument, Token);
        return static_cast<int>(runs.size());
    }

    QTemporaryDir dir;
    RealDesktopPlatform platform;
};

TEST_F(RancherMenusTest, TheWindowsMainMenuHoldsTheItemsInOrder)
{
    writeFiles();
    auto form = start();
    QStringList names;
    // Names are taken in the order actions() returns them, so blank1, Dumy2 and the like count as
    // positions too, and adding or moving any action changes this list.
    for (QAction *action : form->mnuIconMain->actions())
        names.append(action->objectName());
    EXPECT_EQ(names, QStringList({"mnuZunoKinou", "Dumy2", "mnuZunoCall", "blank3", "mnuOption", "mnuHelp", "blank1",
                                  "mnuVer", "blank2", "mnuEnd"}));
}

TEST_F(RancherMenusTest, WithoutAFileManagerOpenerTheMessageNamesARealFolder)
{
    // A desktop without xdg-utils: no opener anywhere on PATH, and opening a folder fails.
    QTemporaryDir emptyPath;
    // PATH is emptied only while the window starts and is restored before the items are triggered,
    // so the result depends on what the start-up found.
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    writeFiles(valueLines({"True", " False", " False", " False", "True", " False"})); // Explorer with 拡張機能
    // Opening the folder through the platform fails as well, so neither route can open it.
    platform.desktopOpenSucceeds = false;
    auto form = start();
    qputenv("PATH", savedPath);

    for (const char *item : {"mnuZunoCall", "mnuZunoKinou"}) {
        platform.messages.clear();
        QAction *action = form->mnuIconMain->findChild<QAction *>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        ASSERT_FALSE(platform.messages.empty()) << item;
        const QString text = platform.messages[0].text;
        // The folder is the text before the first space; requiring it to be an existing folder
        // rules out an empty or made-up path in the message.
        const QString folder = text.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(text, folder + QStringLiteral(" にエクスプローラが存在しません")) << item;
        EXPECT_FALSE(folder.isEmpty()) << item;
        EXPECT_TRUE(QFileInfo(folder).isDir()) << text.toStdString();
    }
}

TEST_F(RancherMenusTest, StartUpStartsTheExtensionProgramOnlyWhenItsLinkIsOn)
{
    // The third line is True; against the confirm test's expected settings file, that is the line
    // that follows StartExWithLauncher.
    writeFiles(valueLines({"True", " False", "True", " False", " False", " False"}));
    auto linked = start();
    // starts records the requested program and arguments, while extensionRuns shows that the
    // script really ran once.
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, dir.filePath(QStringLiteral("zunoex")));
    EXPECT_EQ(platform.starts[0].arguments, QStringList({Token}));
    EXPECT_EQ(extensionRuns(1), 1);

    // The second window loads the default settings and starts is not cleared, so the count staying
    // at 1 shows that no start happened without the link.
    writeFiles();
    auto plain = start();
    EXPECT_EQ(platform.starts.size(), 1u);
}

TEST_F(RancherMenusTest, OptionsOpenWithTheCurrentValuesWhileTheIdleTimerIsSilent)
{
    writeFiles();
    auto form = start();
    // The idle timer runs after start-up; inside the answer it must be stopped with interval 0,
    // and afterwards it runs again at 20000, the shown " 20" times 1000.
    ASSERT_TRUE(form->timer1Running());
    bool shown = false;
    answerOptionsWindow([&](Form8 &window) {
        shown = true;
        EXPECT_TRUE(window.Option2->isChecked());
        EXPECT_EQ(window.Text1->text(), QStringLiteral(" 20"));
        // Worked out: (9600 − 3510) / 15 = 406 and (7680 − 1275) / 15 = 427.
        EXPECT_EQ(window.pos(), QPoint((9600 - 3510) / 15, (7680 - 1275) / 15));
        EXPECT_EQ(form->timer1Interval(), 0);
        EXPECT_FALSE(form->timer1Running());
        window.Command2->click();
        return window.result();
    });
    // Triggered through the menu action here, while the other tests call mnuOption_Click directly,
    // so both the menu connection and the handler are exercised.
    form->mnuIconMain->findChild<QAction *>(QStringLiteral("mnuOption"))->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->timer1Interval(), 20000);
    EXPECT_TRUE(form->timer1Running());
}

TEST_F(RancherMenusTest, CancelAfterChangingEverythingLeavesSettingsAndFilesUntouched)
{
    writeFiles();
    auto form = start();
    const LauncherModel before = form->model();
    const QByteArray prg = readFile(prgPath());
    const QByteArray ini = readFile(iniPath());
    const QDateTime prgTime = QFileInfo(prgPath()).lastModified();
    // Contents and modification times are both kept, so a rewrite with identical bytes would still
    // show up as a changed time.
    const QDateTime iniTime = QFileInfo(iniPath()).lastModified();

    answerOptionsWindow([](Form8 &window) {
        window.Option1->click();
        window.Option5->click();
        window.Option3->click();
        // click toggles each box, so every check box ends opposite to its loaded value.
        for (QCheckBox *check : {window.Check1, window.Check2, window.Check3, window.Check4, window.Check5})
            check->click();
        window.Command2->click();
        return window.result();
    });
    form->menus().commands().mnuOption_Click();

    EXPECT_EQ(form->model(), before);
    EXPECT_EQ(readFile(prgPath()), prg);
    EXPECT_EQ(readFile(iniPath()), ini);
    EXPECT_EQ(QFileInfo(prgPath()).lastModified(), prgTime);
    EXPECT_EQ(QFileInfo(iniPath()).lastModified(), iniTime);
    EXPECT_TRUE(platform.starts.empty());
    // After the cancel the idle interval is back at the loaded 20000.
    EXPECT_EQ(form->timer1Interval(), 20000);
}

// Start-up resets the model to its defaults before it reads the files, so values that survive the
// reload have been written to the files and read back from them.
TEST_F(RancherMenusTest, ConfirmingReloadsTheWindowThroughBothFiles)
{
    // Both link states run in one test, each with fresh files and a fresh window; starts.txt and
    // starts are cleared first so the counts below belong to this pass only.
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        QFile::remove(dir.filePath(QStringLiteral("starts.txt")));
        platform.starts.clear();
        writeFiles();
        auto form = start();
        answerOptionsWindow([linked](Form8 &window) {
            // 45 seconds, which must reach zuno.prg as " 45000" and the timer as 45000.
            window.Text1->setText(QStringLiteral("45"));
            window.Option5->click();
            window.Option3->click();
            window.Check1->click();
            window.Check3->click();
            // setChecked rather than click, so the box ends at linked whatever its loaded value
            // was.
            window.Check2->setChecked(linked);
            window.Command1->click();
            return window.result();
        });
        form->menus().commands().mnuOption_Click();

        EXPECT_EQ(readFile(iniPath()),
                  valueLines({" False", "True", linked ? "True" : " False", " False", " False", "True"}));
        const QByteArray prg = readFile(prgPath());
        // The delay, the single-click flag True and then the entry title, on consecutive
        // CRLF-separated quoted lines of zuno.prg.
        EXPECT_TRUE(prg.contains("\r\n\" 45000\"\r\n\"True\"\r\n\"メモ\"")) << prg.toStdString();

        const LauncherModel &m = form->model();
        EXPECT_EQ(m.ShrinkDelay, 45000);
        EXPECT_TRUE(m.SingleClickLaunch);
        EXPECT_TRUE(m.settings.AlwaysOnTop);
        EXPECT_FALSE(m.settings.SoundOn);
        EXPECT_TRUE(m.settings.ShrinkToTaskbar);
        EXPECT_EQ(m.settings.StartExWithLauncher, linked);
        ASSERT_EQ(m.entryCount(), 1);
        EXPECT_EQ(m.entry(1).Title, QStringLiteral("メモ"));
        // Applied by the start-up: on top, the new delay, the window shown again.
        EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form->timer1Interval(), 45000);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(platform.messages.empty());
        // The reload starts the extension program only when the link was confirmed on.
        EXPECT_EQ(platform.starts.size(), linked ? 1u : 0u);
        if (linked) {
            EXPECT_EQ(extensionRuns(1), 1);
        }
    }
}

TEST_F(RancherMenusTest, TurningAlwaysOnTopOffTakesEffectAtTheReload)
{
    // With the first two lines True the window starts on top; unchecking Check1 must clear that
    // flag by the time the reload has run.
    writeFiles(valueLines({"True", "True", " False", " False", " False", " False"}));
    auto form = start();
    ASSERT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    answerOptionsWindow([](Form8 &window) {
        window.Check1->setChecked(false);
        window.Command1->click();
        return window.result();
    });
    form->menus().commands().mnuOption_Click();
    EXPECT_FALSE(form->model().settings.AlwaysOnTop);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->isVisible());
}

// When zuno.prg cannot be replaced, the confirmed values stay in the running window instead of
// being replaced by the older ones still on disk.
TEST_F(RancherMenusTest, AFailedSaveKeepsTheConfirmedValuesInTheWindow)
{
    writeFiles();
    auto form = start();
    ASSERT_TRUE(QFile::remove(prgPath()));
    // A folder under the file's name makes replacing zuno.prg fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zuno.prg")));
    answerOptionsWindow([](Form8 &window) {
        window.Text1->setText(QStringLiteral("30"));
        window.Check2->setChecked(true);
        window.Command1->click();
        return window.result();
    });
    form->menus().commands().mnuOption_Click();
    // Exactly one message is shown, and it is the registration-open-failed text.
    EXPECT_EQ(platform.messageTexts(), QStringList({LauncherFiles::registrationOpenFailedText()}));
    EXPECT_EQ(form->model().ShrinkDelay, 30000);
    EXPECT_TRUE(form->model().settings.StartExWithLauncher);
    EXPECT_EQ(form->timer1Interval(), 30000);
    EXPECT_TRUE(platform.starts.empty()); // no start-up ran
    // zunorun.ini keeps its default bytes although Check2 was set on, so the failed save left the
    // settings file unwritten.
    EXPECT_EQ(readFile(iniPath()), defaultSettings());
}

} // namespace

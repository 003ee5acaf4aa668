// The launcher as a new user meets it on a desktop: the first start in an empty program folder, a
// program registered by dragging it from a file manager onto a cell, started by a double click, a
// document dropped on it, the exit through the main menu, and the files it leaves on disk, which the
// next start reads back.
#include "DesktopFixture.h"
#include "PreparedFiles.h"
#include "ProgramWindows.h"
#include "StartRecorder.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>

namespace zuno::test
{
namespace
{

class LauncherPath : public DesktopFixture
{
  protected:
    // Opens the main menu from the page button and leaves through its last item, "終了".
    void exitThroughTheMenu(const QString &panel, QProcess &launcher)
    {
        x->click(panel, launcher::pageButtonMenuPoint());
        window(launcher::popupMenu());
        x->pressKeys({QStringLiteral("Up"), QStringLiteral("Return")});
        ASSERT_TRUE(waitForExit(launcher)) << "the launcher is still running after 終了";
        EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(launcher.exitCode(), 0);
    }

    // The record of the start that got arguments, or of the one that did not.
    static StartRecord findRecord(const std::vector<StartRecord> &records, bool withArguments)
    {
        for (const StartRecord &r : records) {
            if (r.arguments.isEmpty() != withArguments)
                return r;
        }
        return {};
    }
};

TEST_F(LauncherPath, FirstStartRegistersADroppedProgramStartsItOpensADocumentAndSavesOnExit)
{
    StartRecorder recorder(makeFolder(QStringLiteral("records")));
    const QString apps = makeFolder(QStringLiteral("my apps"));
    const QString program = recorder.writeScript(apps, QStringLiteral("recorder"));
    const QString document = writeFile(QStringLiteral("documents/memo 1.txt"), "a note\n");

    QProcess &launcher = startLauncher();
    // Neither data file exists yet: the two first-start messages, then the empty panel.
    answer(launcher::box(QStringLiteral("プログラム登録ファイルオープンエラー")), {QStringLiteral("Return")});
    answer(launcher::box(QStringLiteral("初期化エラー")), {QStringLiteral("Return")});
    const QString panel = window(launcher::panel());

    // The dropped program opens the registration dialog with its title selected: typing replaces it.
    dropFiles({program}, panel, launcher::cellCentre(1));
    const QString dialog = window(launcher::registrationDialog());
    x->type(dialog, QStringLiteral("Recorder"));
    x->click(dialog, launcher::registerButton());
    waitUntilGone(dialog, QStringLiteral("the registration dialog"));

    // A first start starts entries by a double click; the program runs in its own folder.
    x->click(panel, launcher::cellCentre(1), 1, 2);
    std::vector<StartRecord> records = recorder.waitForRecords(1);
    ASSERT_EQ(records.size(), 1u) << "the registered program did not start";
    EXPECT_EQ(records[0].folder, canonical(apps));
    EXPECT_TRUE(records[0].arguments.isEmpty());

    // A document dropped on the entry starts the program with the document.
    dropFiles({document}, panel, launcher::cellCentre(1));
    records = recorder.waitForRecords(2);
    ASSERT_EQ(records.size(), 2u) << "the dropped document did not start the program";
    const StartRecord opened = findRecord(records, true);
    EXPECT_EQ(opened.arguments, QStringList{document});
    EXPECT_EQ(opened.folder, canonical(apps));

    ASSERT_NO_FATAL_FAILURE(exitThroughTheMenu(panel, launcher));
    const QStringList registration = readLines(programFile(QStringLiteral("zuno.prg")));
    ASSERT_EQ(registration.size(), 9 + 5) << registration.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(registration[2], QStringLiteral("\" 1\"")); // one entry
    const QStringList entry = {QStringLiteral("\"Recorder\""), QStringLiteral("\"recorder\""),
                               QLatin1Char('"') + apps + QLatin1Char('"'), QStringLiteral("\"recorder\""),
                               QStringLiteral("\"1\"")};
    EXPECT_EQ(registration.mid(9), entry);
    EXPECT_EQ(readLines(programFile(QStringLiteral("zunorun.ini"))).size(), 6);

    // The next start reads both files back: no messages, and the entry starts again.
    QProcess &again = startLauncher();
    const QString panelAgain = window(launcher::panel());
    x->click(panelAgain, launcher::cellCentre(1), 1, 2);
    records = recorder.waitForRecords(3);
    ASSERT_EQ(records.size(), 3u) << "the entry read back from zuno.prg did not start";
    ASSERT_NO_FATAL_FAILURE(exitThroughTheMenu(panelAgain, again));
}

// An entry dragged onto another one: the question, Yes, and the two entries change places on disk.
TEST_F(LauncherPath, EntryDraggedOntoAnotherIsExchangedAfterTheQuestion)
{
    const QString apps = makeFolder(QStringLiteral("apps"));
    writeFile(QStringLiteral("program/zuno.prg"),
              launcherRegistrationFile({{QStringLiteral("One"), apps, QStringLiteral("one")},
                                        {QStringLiteral("Two"), apps, QStringLiteral("two")}}));
    writeFile(QStringLiteral("program/zunorun.ini"), launcherSettingsFile());
    QProcess &launcher = startLauncher();
    const QString panel = window(launcher::panel());

    dragBetween(panel, launcher::cellCentre(1), panel, launcher::cellCentre(2));
    const QString question = readAndAnswer(launcher::box(QStringLiteral("ZunoRancher")), {QStringLiteral("Return")});
    EXPECT_TRUE(question.contains(QStringLiteral("入れ替えてもよろしいですか？"))) << question.toStdString();

    ASSERT_NO_FATAL_FAILURE(exitThroughTheMenu(panel, launcher));
    const QStringList registration = readLines(programFile(QStringLiteral("zuno.prg")));
    ASSERT_EQ(registration.size(), 9 + 10) << registration.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(registration[9], QStringLiteral("\"Two\""));
    EXPECT_EQ(registration[14], QStringLiteral("\"One\""));
}

// The session ending (SIGTERM) or the terminal going away (SIGHUP) after the user moved the panel:
// the launcher closes as through its window, and zuno.prg holds the new place.
class LauncherSessionEnd : public DesktopFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(LauncherSessionEnd, SavesTheMovedPanel)
{
    writeFile(QStringLiteral("program/zuno.prg"), launcherRegistrationFile());
    writeFile(QStringLiteral("program/zunorun.ini"), launcherSettingsFile());
    QProcess &launcher = startLauncher();
    const QString panel = window(launcher::panel());
    const QStringList before = readLines(programFile(QStringLiteral("zuno.prg")));
    const QRect placed = x->geometry(panel);

    x->moveWindow(panel, placed.x() + 150, placed.y() + 120);
    QDeadlineTimer deadline(10000);
    while (x->geometry(panel).topLeft() == placed.topLeft() && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_NE(x->geometry(panel).topLeft(), placed.topLeft()) << "the window manager did not move the panel";

    ::kill(static_cast<pid_t>(launcher.processId()), GetParam());
    ASSERT_TRUE(waitForExit(launcher)) << "the launcher is still running after the signal";
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 0);
    const QStringList after = readLines(programFile(QStringLiteral("zuno.prg")));
    ASSERT_EQ(after.size(), before.size());
    const auto number = [](const QString &line) { return line.mid(1, line.size() - 2).trimmed().toDouble(); };
    // Top and Left in twips (15 per pixel): the panel went 120 pixels down and 150 to the right. How
    // the window manager's frame counts in them is not this test's matter.
    EXPECT_GE(number(after[0]) - number(before[0]), 100 * 15) << after[0].toStdString();
    EXPECT_GE(number(after[1]) - number(before[1]), 130 * 15) << after[1].toStdString();
    EXPECT_EQ(after.mid(2), before.mid(2));
}

INSTANTIATE_TEST_SUITE_P(Signals, LauncherSessionEnd, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto &info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP"); });

} // namespace
} // namespace zuno::test

// What the launcher keeps and what it lets go, through the paths a user takes: a program deep in
// folders dropped and started, a program registered while zunorun.ini could not be read and the
// launcher restarted, a settings file that cannot be written at exit, and the options window's
// reload, which starts the panel afresh.
#include "launcher/gui/Form8.h"
#include "launcher/gui/RancherDialog.h"
#include "support/RancherFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

namespace zuno::test
{
namespace
{

class RancherFormKeepsTest : public RancherFormFixture
{
  protected:
    // The registration dialog, each time it is shown: its boxes are noted, a title typed, and
    // "登　　録" clicked.
    QStringList dialogBoxes;
    void registerEachDropAs(const QString &title)
    {
        platform.dialogAnswers.clear();
        for (int i = 0; i < 4; ++i) {
            platform.dialogAnswers.push_back([this, title](QDialog &shown) {
                auto &dialog = static_cast<RancherDialog &>(shown);
                dialogBoxes = {dialog.TitleText->text(), dialog.SpeaceText->text(), dialog.AppliText->text()};
                dialog.TitleText->setText(title);
                QTest::mouseClick(dialog.Command4, Qt::LeftButton);
                return dialog.result();
            });
        }
    }

    // Opens the main menu from the page button's lower part and chooses one of its items.
    void chooseFromMainMenu(const char *item)
    {
        platform.menuAnswers.push_back(
            [item](QMenu &menu) { return menu.findChild<QAction *>(QString::fromLatin1(item)); });
        realClick(QPoint(20, 34));
    }

    void restart()
    {
        form->close();
        form = std::make_unique<RancherForm>(platform, programFolder());
        ASSERT_EQ(form->Form_Load(), RancherForm::StartResult::Running);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
};

TEST_F(RancherFormKeepsTest, AProgramDeepInFoldersIsRegisteredByDropAndStarts)
{
    startWith({});
    QString deep = appFolder();
    for (int i = 1; i <= 14; ++i)
        deep += QStringLiteral("/level %1").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString program = recorder->writeScript(deep, QStringLiteral("deep tool"));

    // A first drop sets the folder a later drop must not fall back to.
    registerEachDropAs(QStringLiteral("Editor"));
    dropFiles({editor}, cellCenter(1));
    registerEachDropAs(QStringLiteral("Deep"));
    dropFiles({program}, cellCenter(2));
    EXPECT_EQ(dialogBoxes, QStringList({QStringLiteral("タイトル名"), QStringLiteral("deep tool"), deep}));
    EXPECT_TRUE(platform.messages.empty()) << platform.messageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(model().entryCount(), 2);
    EXPECT_EQ(model().entry(2).AppliFolder, deep);
    EXPECT_EQ(model().entry(2).StartFile, QStringLiteral("deep tool"));

    // A double click starts it in its own folder.
    realDoubleClick(cellCenter(2));
    const std::vector<StartRecord> records = recorder->waitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].program, QStringLiteral("deep tool"));
    EXPECT_EQ(records[0].folder, canonical(deep));
}

TEST_F(RancherFormKeepsTest, AProgramRegisteredWhileTheSettingsWereUnreadableStaysInItsCell)
{
    startWith({entry(QStringLiteral("A"), QStringLiteral("editor")),
               entry(QStringLiteral("B"), QStringLiteral("editor")),
               entry(QStringLiteral("C"), QStringLiteral("editor"))});
    form->close();
    QFile::remove(programFolder() + QStringLiteral("/zunorun.ini"));
    form = std::make_unique<RancherForm>(platform, programFolder());
    ASSERT_EQ(form->Form_Load(), RancherForm::StartResult::Running);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("初期化ファイルの読み込みに失敗しました。")});
    EXPECT_EQ(model().entryCount(), 0); // the panel comes up empty

    // Dropped on the panel's third cell, where C was.
    registerEachDropAs(QStringLiteral("New"));
    dropFiles({viewer}, cellCenter(3));
    ASSERT_EQ(titles(), QStringLiteral("_ _ New"));

    // The close writes both files; the next start shows the new entry where it was dropped and
    // every registration kept from before (C, whose cell was taken, after the others).
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(titles(), QStringLiteral("A B New C"));
    EXPECT_EQ(model().entry(form->panel().entryShownIn(3)).StartFile, QStringLiteral("viewer"));
}

TEST_F(RancherFormKeepsTest, ASettingsFileThatCannotBeWrittenIsNamedAtExit)
{
    startWith({entry(QStringLiteral("A"), QStringLiteral("editor"))});
    const QString ini = programFolder() + QStringLiteral("/zunorun.ini");
    QFile::remove(ini);
    ASSERT_TRUE(QDir().mkpath(ini + QStringLiteral("/inside")));

    chooseFromMainMenu("mnuEnd");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("初期化ファイルの書き込みに失敗しました。"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("初期化エラー"));
    EXPECT_EQ(iconOf(platform.messages[0].style), MsgStyle::Critical);
    EXPECT_TRUE(form->isVisible()); // the exit command leaves the launcher running
    EXPECT_TRUE(readFile(programFolder() + QStringLiteral("/zuno.prg")).contains("\"A\""));
}

TEST_F(RancherFormKeepsTest, TheOptionsReloadForgetsACarriedEntryAndAnArmedDoubleClick)
{
    startWith(
        {entry(QStringLiteral("A"), QStringLiteral("editor")), entry(QStringLiteral("B"), QStringLiteral("viewer"))});
    // A is dragged (real mouse events) and put down on the page button: it is carried.
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, form->Picture1->mapTo(form.get(), cellCenter(1)));
    QTest::mouseMove(form->windowHandle(), form->Picture1->mapTo(form.get(), cellCenter(1) + QPoint(20, 0)));
    ASSERT_EQ(platform.drags.size(), 1u);
    form->Picture1_DragDrop(form->Picture1, 20, 10);
    ASSERT_EQ(form->panelMousePointer(), LauncherPanel::CarryPointer);
    // A double click arms single-click starting for the release that follows.
    form->Picture1_DblClick();
    ASSERT_TRUE(form->panel().state().DoubleClickArmed);

    // The options window is confirmed without changes: the launcher window reloads.
    platform.dialogAnswers.push_back([](QDialog &shown) {
        auto &options = static_cast<Form8 &>(shown);
        QTest::mouseClick(options.Command1, Qt::LeftButton);
        return options.result();
    });
    chooseFromMainMenu("mnuOption");
    ASSERT_FALSE(form->model().SingleClickLaunch);
    EXPECT_EQ(form->panelMousePointer(), 0);
    EXPECT_FALSE(form->Picture1->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(form->panel().state().DoubleClickArmed);
    EXPECT_EQ(form->panel().state().DragSource, 0);

    // A single click on B neither puts A down there nor starts B.
    realClick(cellCenter(2));
    EXPECT_EQ(titles(), QStringLiteral("A B"));
    EXPECT_TRUE(platform.starts.empty());
}

TEST_F(RancherFormKeepsTest, AMaximisedOrFullScreenWindowGoesBackToItsGrid)
{
    startWith({entry(QStringLiteral("A"), QStringLiteral("editor"))});
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QSize grid = form->size();
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        form->windowHandle()->setWindowState(state);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        })) << state;
        QTest::qWait(500); // the window settles
        EXPECT_EQ(form->size(), grid) << state;
        EXPECT_EQ(model().Columns, 10);
        EXPECT_EQ(model().Rows, 2);
    }
    form->close();
    const QByteArray prg = readFile(programFolder() + QStringLiteral("/zuno.prg"));
    EXPECT_TRUE(prg.contains("\"True\"\r\n\" 1\"\r\n\" 10\"\r\n\" 2\"\r\n")) << prg.constData();
}

} // namespace
} // namespace zuno::test

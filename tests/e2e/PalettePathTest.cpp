// The palette as a user reaches it: started from the launcher's main menu ("拡張機能"), its buttons
// under the mouse, and its settings file written when it closes.
#include "DesktopFixture.h"
#include "PaletteSession.h"
#include "PreparedFiles.h"
#include "ProgramWindows.h"

namespace zuno::test
{
namespace
{

class PalettePath : public DesktopFixture
{
  protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A launcher that has run before, so that it starts without its first-start messages.
        writeFile(QStringLiteral("program/zuno.prg"), launcherRegistrationFile());
        writeFile(QStringLiteral("program/zunorun.ini"), launcherSettingsFile());
    }

    // Starts the launcher and the palette from its main menu; the palette window's id.
    QString openPaletteFromTheLauncher(bool firstStart)
    {
        startLauncher();
        const QString panel = window(launcher::panel());
        x->click(panel, launcher::pageButtonMenuPoint());
        window(launcher::popupMenu());
        x->pressKeys({QStringLiteral("Down"), QStringLiteral("Return")}); // "拡張機能", the first item
        if (firstStart)
            answer(palette::box(), {QStringLiteral("Return")}); // "拡張機能初期化ファイルが開けません"
        return window(palette::window());
    }

    // Closes the palette as a user does (Alt+F4 through the window manager) and waits until it is gone.
    void closePalette(const QString &id)
    {
        x->key(id, {QStringLiteral("alt+F4")});
        waitUntilGone(id, QStringLiteral("the palette"));
    }
};

TEST_F(PalettePath, OpensFromTheLauncherMenuShowsButtonCaptionsAndSavesItsSettingsOnClose)
{
    const QString paletteId = openPaletteFromTheLauncher(true);

    // The caption names the button under the mouse.
    const QString angoCaption = QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ 暗号化 ]");
    x->mouseMove(paletteId, palette::buttonCentre(PaletteButton::Ango));
    EXPECT_EQ(waitForTitle(paletteId, angoCaption), angoCaption);
    const QString warpCaption = QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ ワープ ]");
    x->mouseMove(paletteId, palette::buttonCentre(PaletteButton::Warp));
    EXPECT_EQ(waitForTitle(paletteId, warpCaption), warpCaption);

    closePalette(paletteId);
    const QStringList settings = readLines(programFile(QStringLiteral("ZunoEx.ini")));
    ASSERT_EQ(settings.size(), 5) << settings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(settings.mid(2),
              (QStringList{QStringLiteral("\" False\""), QStringLiteral("\" False\""), QStringLiteral("\" 0\"")}));
}

// One click on each click button, through the X server: each runs its own action at once, and
// none is left held for the next click to run.
class PaletteClicks : public PaletteSession
{
};

TEST_F(PaletteClicks, OneClickOnEachButtonRunsItsOwnAction)
{
    // The launcher the ズノランチャー button starts has run before; the system information tool is a
    // recording stand-in, as is the desktop's opener.
    writeFile(QStringLiteral("program/zuno.prg"), launcherRegistrationFile());
    writeFile(QStringLiteral("program/zunorun.ini"), launcherSettingsFile());
    ASSERT_FALSE(opener->writeScript(path(QStringLiteral("tools")), QStringLiteral("hardinfo")).isEmpty());
    const QString paletteId = startPalette();
    const auto programsRun = [&](size_t count) {
        QStringList names;
        for (const StartRecord &record : opener->waitForRecords(count))
            names.append(record.program);
        names.sort();
        return names;
    };

    // The strip at its twips: 6180 x 555 twips is 412 x 37 pixels, 2 pixels in from each side.
    EXPECT_EQ(x->geometry(paletteId).size(), QSize(416, 41));

    x->click(paletteId, palette::buttonCentre(PaletteButton::Myhelp));
    EXPECT_EQ(programsRun(1), QStringList{QStringLiteral("xdg-open")});
    EXPECT_EQ(opener->records().at(0).arguments, QStringList{programFile(QStringLiteral("zunorun.html"))});

    x->click(paletteId, palette::buttonCentre(PaletteButton::Sysinfo));
    EXPECT_EQ(programsRun(2), (QStringList{QStringLiteral("hardinfo"), QStringLiteral("xdg-open")}));

    x->click(paletteId, palette::buttonCentre(PaletteButton::Warp));
    const QString warpMenu = window({QStringLiteral("zunoex"), {}, QStringLiteral("zunoex"), false});
    x->pressKeys({QStringLiteral("Escape")});
    waitUntilGone(warpMenu, QStringLiteral("the warp menu"));

    x->click(paletteId, palette::buttonCentre(PaletteButton::MyOption));
    const QString options = window({QStringLiteral("拡張機能   オプション設定"), {}, QStringLiteral("zunoex"), true});
    // Its fixed size, 4800 x 3300 twips at 96 DPI, whatever the window manager would like.
    EXPECT_EQ(x->geometry(options).size(), QSize(320, 220));
    x->key(options, {QStringLiteral("Escape")});
    waitUntilGone(options, QStringLiteral("the options box"));

    x->click(paletteId, palette::buttonCentre(PaletteButton::backup));
    const QString backup = window({QStringLiteral("定期ﾊﾞｯｸｱｯﾌﾟ"), {}, QStringLiteral("zunoex"), {}});
    x->key(backup, {QStringLiteral("alt+F4")});
    waitUntilGone(backup, QStringLiteral("the backup window"));

    x->click(paletteId, palette::buttonCentre(PaletteButton::ranch));
    window(launcher::panel());

    // Nothing ran twice or in another button's place.
    EXPECT_EQ(programsRun(2), (QStringList{QStringLiteral("hardinfo"), QStringLiteral("xdg-open")}));
}

} // namespace
} // namespace zuno::test

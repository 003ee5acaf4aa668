// The palette as a user reaches it: started from the launcher's main menu ("拡張機能"), its buttons
// under the mouse, and its settings file written when it closes.
#include "DesktopFixture.h"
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

} // namespace
} // namespace zuno::test

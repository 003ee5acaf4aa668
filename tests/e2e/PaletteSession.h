#pragma once
// A desktop test of the palette's tools: the palette started as the launcher starts it (with its
// start token) from a program folder whose ZunoEx.ini puts it at a known place, without sound or
// auto-minimise.
#include "DesktopFixture.h"
#include "PreparedFiles.h"
#include "ProgramWindows.h"

namespace zuno::test
{

class PaletteSession : public DesktopFixture
{
  protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        writePaletteSettings({});
    }

    // ZunoEx.ini: the palette at 100, 200 pixels, no sound, not on top, no auto-minimise, and the
    // given warp folders.
    void writePaletteSettings(const QStringList &warpFolders)
    {
        writeFile(QStringLiteral("program/ZunoEx.ini"),
                  valueLines(QStringList{QStringLiteral(" 3000"), QStringLiteral(" 1500"), QStringLiteral(" False"),
                                         QStringLiteral(" False"), QStringLiteral(" 0")} +
                             warpFolders));
    }

    QString startPalette()
    {
        start(programFile(QStringLiteral("zunoex")), {QStringLiteral("@MzcyYpbzfi@")});
        return window(palette::window());
    }

    // Closes the palette as a user does (Alt+F4 through the window manager); it saves ZunoEx.ini.
    void closePalette(const QString &id)
    {
        x->key(id, {QStringLiteral("alt+F4")});
        waitUntilGone(id, QStringLiteral("the palette"));
    }

    void dropOnButton(const QStringList &paths, const QString &paletteId, PaletteButton button)
    {
        dropFiles(paths, paletteId, palette::buttonCentre(button));
    }
};

} // namespace zuno::test

#pragma once
// Reading and writing the launcher's two files in its program folder: zuno.prg (window position,
// panel layout, two behaviour settings and the entry list) and zunorun.ini (six on/off settings).
//
// load() reports how start-up goes on and the messages a failed read has for the user, in the order
// they are shown; save() writes zuno.prg, then zunorun.ini, each replaced atomically, so a failed
// save always leaves the previous file whole, and reports its message. The window shows them.

#include "launcher/core/LauncherModel.h"
#include "platform/Platform.h"

#include <QString>

#include <optional>
#include <vector>

namespace zuno
{

// A message box for the user: its text, style and title (empty = the program's title).
struct FileMessage {
    QString text;
    MsgStyle style = MsgStyle::Ok;
    QString title;
};

class LauncherFiles
{
  public:
    // `dataFolder`: where the files live (the program folder, or the per-user folder of an installed
    // copy: common/DataFolder.h).
    explicit LauncherFiles(QString dataFolder);

    enum class LoadOutcome {
        Loaded,             // both files read (perhaps after the damaged-part message)
        LoadedWithDefaults, // zuno.prg missing: defaults and no entries, settings read
        StartUpEndsEarly,   // zunorun.ini unreadable: empty panel, start-up stops here
        CloseLauncher,      // zuno.prg broken: the launcher closes itself and writes nothing
    };

    struct LoadResult {
        LoadOutcome outcome = LoadOutcome::Loaded;
        std::vector<FileMessage> messages; // in the order they are shown
    };
    // Fills `model` from both files. With CloseLauncher the window closes its splash before it shows
    // the broken-file message.
    LoadResult load(LauncherModel &model);

    // Writes both files from `model`; "0" as the position when the window is minimised. Nothing when
    // both were written; else the message to show (zunorun.ini is then not written).
    std::optional<FileMessage> save(const LauncherModel &model, bool windowMinimized);

    QString registrationPath() const;
    QString settingsPath() const;

    // Registrations read from zuno.prg that are not on the panel because zunorun.ini could not be
    // read. Every save writes them back (entriesToSave) so that none is lost.
    const std::vector<RancherEntry> &heldEntries() const { return m_heldEntries; }
    // The entry list a save writes: each entry of the panel (`shown`) at its own position, each held
    // registration at its old position when the panel leaves it free (a blank or past its end),
    // else after all the others.
    static std::vector<RancherEntry> entriesToSave(const std::vector<RancherEntry> &held,
                                                   const std::vector<RancherEntry> &shown);

    // The messages, exactly as shown.
    static QString missingRegistrationText();
    static QString missingRegistrationTitle();
    static QString brokenRegistrationText();
    static QString damagedPartText();
    static QString damagedPartTitle();
    static QString settingsReadFailedText();
    static QString settingsReadFailedTitle();
    static QString registrationOpenFailedText();
    // zunorun.ini could not be written (titled like the read failure, 初期化エラー).
    static QString settingsWriteFailedText();

    // A grid the panel can have: at least one cell each way, a panel whose width and height in
    // pixels fit a window, and a cell count that fits the 16-bit cell numbers.
    static bool gridFits(int columns, int rows);
    static constexpr int MaxPanelPixels = 32767;

  private:
    enum class ReadResult { Read, Missing, Broken };
    ReadResult readRegistration(LauncherModel &model, std::vector<FileMessage> &messages);
    bool readSettings(LauncherSettings &settings) const;

    QString m_programFolder;
    std::vector<RancherEntry> m_heldEntries;
};

} // namespace zuno

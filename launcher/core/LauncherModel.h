#pragma once
// Everything the launcher knows: the panel state and entry list kept in zuno.prg and the six
// settings kept in zunorun.ini. One instance, owned by RancherForm; the dialogs edit it.

#include <QString>

#include <cstdint>
#include <vector>

namespace zuno
{

// One launcher entry. An entry whose Title is empty is a blank: it holds a place in the grid.
struct RancherEntry {
    QString Title;
    QString StartFileCopy; // the startup file name as last confirmed in the registration dialog
    QString AppliFolder;   // the folder of the startup file, without a trailing "/"
    QString StartFile;     // the startup file's bare name
    QString EntryNo;       // the entry's position as text; rewritten on every save

    static constexpr int FieldCount = 5;

    bool isBlank() const { return Title.isEmpty(); }
    // The file the entry starts and whose icon it shows.
    QString startPath() const;
    QString field(int k) const;
    void setField(int k, const QString &value);
    // Fields 0 to 3 (everything but the entry number), as a move carries them.
    void takeContentFrom(const RancherEntry &other);
    void clearContent();

    bool operator==(const RancherEntry &) const = default;
};

struct LauncherSettings {
    bool SoundOn = true;
    bool AlwaysOnTop = false;
    bool StartExWithLauncher = false;
    bool StartExWithExplorer = false;
    bool StartExplorerWithEx = false;
    bool ShrinkToTaskbar = false;

    bool operator==(const LauncherSettings &) const = default;
};

class LauncherModel
{
  public:
    // Panel state (zuno.prg header).
    double WindowTop = 0;  // twips
    double WindowLeft = 0; // twips
    bool SpareFlag = true;
    int16_t FirstShown = 1;
    int16_t Columns = 10;
    int16_t Rows = 2;
    int32_t ShrinkDelay = 20000; // milliseconds; 0 = never shrink
    bool SingleClickLaunch = false;

    LauncherSettings settings;

    // Restores every default of a first start (no entries).
    void resetToDefaults();

    int cellCount() const { return Columns * Rows; }
    int lastCell() const { return cellCount() - 1; }

    // Entries are numbered 1 to entryCount().
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    bool hasEntry(int i) const { return i >= 1 && i <= entryCount(); }
    RancherEntry &entry(int i) { return m_entries.at(static_cast<size_t>(i - 1)); }
    const RancherEntry &entry(int i) const { return m_entries.at(static_cast<size_t>(i - 1)); }
    QString field(int i, int k) const { return entry(i).field(k); }
    void setField(int i, int k, const QString &value) { entry(i).setField(k, value); }

    // Grows the list to n entries with blanks (each numbered by its position); never shrinks.
    void growTo(int n);
    // Shrinks the list to n entries; never grows.
    void shrinkTo(int n);
    void clearEntries() { m_entries.clear(); }
    void appendEntry(const RancherEntry &e) { m_entries.push_back(e); }
    void insertEntry(int i, const RancherEntry &e);
    void removeEntry(int i);
    const std::vector<RancherEntry> &entries() const { return m_entries; }

    bool operator==(const LauncherModel &) const = default;

  private:
    std::vector<RancherEntry> m_entries;
};

} // namespace zuno

/*
 * Reads and writes the launcher's two value-line files in the program folder: zuno.prg, with a
 * nine-line header and the entries, and zunorun.ini, with six flags. load resets the model, reads
 * the registration file and then the settings file, and reports each problem as a FileMessage with
 * an outcome for the window. When only the settings cannot be read, the registrations are kept in
 * m_heldEntries while the panel shows none. save then merges them back with entriesToSave and
 * writes the registration file first, then the settings file.
 */
#include "launcher/core/LauncherFiles.h"

#include "common/AtomicFile.h"
#include "common/ValueLineFile.h"
#include "common/ValueText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zuno
{

namespace
{

// Carriage return placed between the two lines of the broken-file message.
constexpr QChar LineJoin = QLatin1Char('\r');

// A window position as the header holds it, rounded to whole twips.
std::optional<double> readPosition(const QString &text)
{
    // Refuses text that is not a number, and a rounded value outside the 32-bit range even though
    // the result is a double, so a header position always fits an int32.
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = roundHalfEven(*value);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return rounded;
}

// A value line cannot hold a line break: one inside a text would shift every following line.
QString storable(const QString &text)
{
    QString out = text;
    // The two-character break is replaced first so it becomes one space, not two: "a\r\nb" is
    // stored as "a b", and "a\rb" and "a\nb" also become "a b".
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

} // namespace

bool LauncherFiles::gridFits(int columns, int rows)
{
    if (columns < 1 || rows < 1)
        return false;
    // Each cell takes 40 pixels plus a 4-pixel edge: 10 columns and 5 rows need 404 by 204 pixels
    // and 50 cells. The cell count must also fit an int16, the type the entry count is read as.
    if (columns * 40 + 4 > MaxPanelPixels || rows * 40 + 4 > MaxPanelPixels)
        return false;
    return columns * rows <= std::numeric_limits<int16_t>::max();
}

LauncherFiles::LauncherFiles(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString LauncherFiles::registrationPath() const
{
    return m_programFolder + QLatin1String("/zuno.prg");
}

QString LauncherFiles::settingsPath() const
{
    return m_programFolder + QLatin1String("/zunorun.ini");
}

QString LauncherFiles::missingRegistrationText()
{
    return QStringLiteral("プログラム登録ファイル(zuno.prg)がありません");
}

QString LauncherFiles::missingRegistrationTitle()
{
    return QStringLiteral("プログラム登録ファイルオープンエラー");
}

QString LauncherFiles::brokenRegistrationText()
{
    return QStringLiteral("アプリケーション登録用ファイルが壊れています．") + LineJoin +
           QStringLiteral("登録ファイル(zuno.prg)を削除して下さい");
}

QString LauncherFiles::damagedPartText()
{
    return QStringLiteral("プログラム登録ファイルの一部が破損しています");
}

QString LauncherFiles::damagedPartTitle()
{
    return QStringLiteral("プログラム登録ファイルエラー");
}

QString LauncherFiles::settingsReadFailedText()
{
    return QStringLiteral("初期化ファイルの読み込みに失敗しました。");
}

QString LauncherFiles::settingsReadFailedTitle()
{
    return QStringLiteral("初期化エラー");
}

QString LauncherFiles::registrationOpenFailedText()
{
    return QStringLiteral("アプリケーション登録用ファイルが開けません");
}

QString LauncherFiles::settingsWriteFailedText()
{
    return QStringLiteral("初期化ファイルの書き込みに失敗しました。");
}

LauncherFiles::LoadResult LauncherFiles::load(LauncherModel &model)
{
    // Loaded by the one running launcher only: a temporary file beside a data file is what a save cut
    // short left.
    removeLeftoverSaves(registrationPath());
    removeLeftoverSaves(settingsPath());
    m_heldEntries.clear();
    // The model starts from defaults, so a missing registration file leaves a usable default
    // panel.
    model.resetToDefaults();

    LoadResult result;
    const ReadResult registration = readRegistration(model, result.messages);
    // A broken registration file ends loading at once; header values already taken into the model
    // stay, and the outcome asks for the launcher to close.
    if (registration == ReadResult::Broken) {
        result.messages.push_back({brokenRegistrationText(), MsgStyle::Critical, QString()});
        result.outcome = LoadOutcome::CloseLauncher;
        return result;
    }

    LauncherSettings settings;
    if (!readSettings(settings)) {
        result.messages.push_back({settingsReadFailedText(), MsgStyle::Critical, settingsReadFailedTitle()});
        model.settings = LauncherSettings{};
        // The panel comes up empty, but the registrations stay ours to write back.
        m_heldEntries = model.entries();
        model.clearEntries();
        result.outcome = LoadOutcome::StartUpEndsEarly;
        return result;
    }
    model.settings = settings;
    // A missing registration file is no error here: readRegistration has queued its message and
    // the panel keeps the defaults.
    result.outcome = registration == ReadResult::Missing ? LoadOutcome::LoadedWithDefaults : LoadOutcome::Loaded;
    return result;
}

LauncherFiles::ReadResult LauncherFiles::readRegistration(LauncherModel &model, std::vector<FileMessage> &messages)
{
    std::optional<ValueLineReader> reader = ValueLineReader::open(registrationPath());
    if (!reader) {
        messages.push_back({missingRegistrationText(), MsgStyle::Ok | MsgStyle::Question, missingRegistrationTitle()});
        return ReadResult::Missing;
    }

    QString header[9];
    for (QString &value : header) {
        std::optional<QString> line = reader->next();
        if (!line)
            return ReadResult::Broken;
        value = *line;
    }
    const std::optional<double> top = readPosition(header[0]);
    const std::optional<double> left = readPosition(header[1]);
    const std::optional<int16_t> count = toInt16(header[2]);
    const std::optional<int16_t> firstShown = toInt16(header[4]);
    const std::optional<int16_t> columns = toInt16(header[5]);
    const std::optional<int16_t> rows = toInt16(header[6]);
    const std::optional<int32_t> shrinkDelay = toInt32(header[7]);
    // Every header line must exist and the numeric ones must parse; header[3] and header[8] are
    // flags read by readBool, which returns a plain bool and so cannot refuse a value.
    if (!top || !left || !count || !firstShown || !columns || !rows || !shrinkDelay)
        return ReadResult::Broken;
    // Values no launcher writes: taking them would leave a panel that cannot be drawn or used.
    if (*count < 0 || *firstShown < 1 || !gridFits(*columns, *rows) || *shrinkDelay < 0)
        return ReadResult::Broken;

    model.WindowTop = *top;
    model.WindowLeft = *left;
    model.SpareFlag = readBool(header[3]);
    model.FirstShown = *firstShown;
    model.Columns = *columns;
    model.Rows = *rows;
    model.ShrinkDelay = *shrinkDelay;
    model.SingleClickLaunch = readBool(header[8]);

    // Entries are read only after the whole header checks out; each one takes FieldCount lines,
    // set in order by setField.
    model.clearEntries();
    for (int i = 1; i <= *count; ++i) {
        // Running out of lines between entries keeps the entries read so far and reports a damaged
        // part; running out inside an entry is a broken file instead.
        if (reader->atEnd()) {
            messages.push_back({damagedPartText(), MsgStyle::Critical, damagedPartTitle()});
            break;
        }
        RancherEntry entry;
        for (int k = 0; k < RancherEntry::FieldCount; ++k) {
            std::optional<QString> value = reader->next();
            if (!value)
                return ReadResult::Broken;
            entry.setField(k, *value);
        }
        model.appendEntry(entry);
    }
    return ReadResult::Read;
}

bool LauncherFiles::readSettings(LauncherSettings &settings) const
{
    std::optional<ValueLineReader> reader = ValueLineReader::open(settingsPath());
    if (!reader)
        return false;
    // The six flags are read in this order, one per line, the same order save writes them; a
    // missing line fails the whole read, and load then discards what was filled.
    bool *const values[] = {&settings.SoundOn,
                            &settings.AlwaysOnTop,
                            &settings.StartExWithLauncher,
                            &settings.StartExWithExplorer,
                            &settings.StartExplorerWithEx,
                            &settings.ShrinkToTaskbar};
    for (bool *value : values) {
        std::optional<QString> line = reader->next();
        if (!line)
            return false;
        *value = readBool(*line);
    }
    return true;
}

std::vector<RancherEntry> LauncherFiles::entriesToSave(const std::vector<RancherEntry> &held,
                                                       const std::vector<RancherEntry> &shown)
{
    // What the user put on the panel keeps its place; a kept registration takes every place the
    // panel leaves free (blanks and beyond its end) and goes to the end when its own place is taken.
    std::vector<RancherEntry> entries(std::max(held.size(), shown.size()));
    std::vector<RancherEntry> displaced;
    // Example: held A, blank, C and shown X, Y give X, Y, C, A. X takes A's place and pushes A to
    // the end, Y fills a blank, and C keeps a place the panel never reached. A place neither side
    // fills stays a default entry.
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool shownHere = i < shown.size() && !shown[i].isBlank();
        const bool heldHere = i < held.size() && !held[i].isBlank();
        if (shownHere) {
            entries[i] = shown[i];
            if (heldHere)
                displaced.push_back(held[i]);
        } else if (heldHere) {
            entries[i] = held[i];
        }
    }
    // Displaced entries follow in their original order, after every place.
    entries.insert(entries.end(), displaced.begin(), displaced.end());
    return entries;
}

std::optional<FileMessage> LauncherFiles::save(const LauncherModel &model, bool windowMinimized)
{
    // Saved again and again (each exit runs the save twice), always to the same result.
    const std::vector<RancherEntry> entries = entriesToSave(m_heldEntries, model.entries());

    ValueLineWriter registration;
    registration.add(windowMinimized ? QStringLiteral("0") : numberText(model.WindowTop));
    registration.add(windowMinimized ? QStringLiteral("0") : numberText(model.WindowLeft));
    // The count is the merged list's length, which grows when held entries are displaced, so
    // readRegistration reads back exactly the entries written below.
    registration.add(numberText(static_cast<int>(entries.size())));
    registration.add(boolText(model.SpareFlag));
    registration.add(numberText(static_cast<int>(model.FirstShown)));
    registration.add(numberText(static_cast<int>(model.Columns)));
    registration.add(numberText(static_cast<int>(model.Rows)));
    registration.add(numberText(static_cast<int>(model.ShrinkDelay)));
    registration.add(boolText(model.SingleClickLaunch));
    for (size_t i = 0; i < entries.size(); ++i) {
        const RancherEntry &entry = entries[i];
        registration.add(storable(entry.Title));
        registration.add(storable(entry.StartFileCopy));
        registration.add(storable(entry.AppliFolder));
        registration.add(storable(entry.StartFile));
        // The number line is the entry's place in the merged list, so the numbers run 1..count
        // whatever the entries carried.
        registration.add(QString::number(i + 1));
    }
    // Every failure, opening or writing, keeps the previous file whole (the save is atomic), so
    // the one message that fits them all is that the file could not be opened.
    if (registration.save(registrationPath()) != ValueLineWriter::SaveResult::Saved)
        return FileMessage{registrationOpenFailedText(), MsgStyle::Critical, QString()};

    const LauncherSettings &s = model.settings;
    ValueLineWriter settings;
    for (bool value : {s.SoundOn, s.AlwaysOnTop, s.StartExWithLauncher, s.StartExWithExplorer, s.StartExplorerWithEx,
                       s.ShrinkToTaskbar})
        settings.add(boolText(value));
    // The settings file is written only after the registration file has saved; a settings failure
    // reuses the read-failure title.
    if (settings.save(settingsPath()) != ValueLineWriter::SaveResult::Saved)
        return FileMessage{settingsWriteFailedText(), MsgStyle::Critical, settingsReadFailedTitle()};
    return std::nullopt;
}

} // namespace zuno

/*
 * Reads and writes the palette's settings file. load reads the whole file, then loadBytes takes
 * the values in a fixed order, writing each field as soon as it is read; content writes them back
 * in the same order, and save hands them to an atomic replace. A fault partway through leaves the
 * earlier fields already changed.
 */
#include "extension/palette/core/ExtensionSettings.h"

#include "extension/palette/core/NumericValue.h"

#include "common/ValueLineFile.h"
#include "common/ValueText.h"

#include <QFile>

#include <cmath>
#include <limits>
#include <optional>

namespace zuno
{

ExtensionSettingsFile::LoadResult ExtensionSettingsFile::load(const QString &path, ExtensionSettings &settings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::OpenFailed;
    const QByteArray bytes = file.readAll();
    // A failure while reading a file that opened is reported as ReadFailed, not OpenFailed.
    if (file.error() != QFileDevice::NoError)
        return LoadResult::ReadFailed;
    return loadBytes(bytes, settings);
}

// The stored minutes are not clamped to 1..10 here. Only a value outside the int32 range fails:
// "99999999999" gives nullopt, and loading stops with ReadFailed.
static std::optional<int32_t> minutesValue(const QString &text)
{
    const double rounded = roundHalfEven(numericValue(text));
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

ExtensionSettingsFile::LoadResult ExtensionSettingsFile::loadBytes(const QByteArray &bytes, ExtensionSettings &settings)
{
    ValueLineReader reader = ValueLineReader::fromBytes(bytes);

    std::optional<QString> value = reader.next();
    if (!value)
        return LoadResult::ReadFailed;
    settings.Top = numericValue(*value);

    if (!(value = reader.next()))
        return LoadResult::ReadFailed;
    settings.Left = numericValue(*value);

    if (!(value = reader.next()))
        return LoadResult::ReadFailed;
    settings.SoundOn = readBool(*value);

    if (!(value = reader.next()))
        return LoadResult::ReadFailed;
    settings.AlwaysOnTop = readBool(*value);

    if (!(value = reader.next()))
        return LoadResult::ReadFailed;
    const std::optional<int32_t> minutes = minutesValue(*value);
    if (!minutes)
        return LoadResult::ReadFailed;
    settings.AutoMinimizeMinutes = *minutes;

    // The warp list is cleared only after all five fixed values were read, so a short file keeps
    // the previous folders; every value after the fifth becomes a folder.
    settings.WarpFolders.clear();
    while ((value = reader.next()))
        settings.WarpFolders.append(*value);
    return LoadResult::Loaded;
}

QByteArray ExtensionSettingsFile::content(const ExtensionSettings &settings, bool minimised)
{
    ValueLineWriter writer;
    writer.add(minimised ? QStringLiteral("0") : numberText(settings.Top));
    writer.add(minimised ? QStringLiteral("0") : numberText(settings.Left));
    writer.add(boolText(settings.SoundOn));
    writer.add(boolText(settings.AlwaysOnTop));
    writer.add(numberText(settings.AutoMinimizeMinutes));
    for (const QString &folder : settings.WarpFolders)
        writer.add(folder);
    return writer.bytes();
}

bool ExtensionSettingsFile::save(const QString &path, const ExtensionSettings &settings, bool minimised)
{
    // Any result other than Saved counts as a failure.
    return replaceFileAtomically(path, content(settings, minimised)) == ValueLineWriter::SaveResult::Saved;
}

} // namespace zuno

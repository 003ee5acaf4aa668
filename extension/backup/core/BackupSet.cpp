/*
 * Reads and writes a backup set as value lines: the destination, the last index, then a path line
 * and a kind line per entry; saving goes through an atomic replace.
 */
#include "extension/backup/core/BackupSet.h"

#include "common/ValueLineFile.h"
#include "common/ValueText.h"

namespace zuno
{

QString BackupKind::ofFile(const QString &path)
{
    // The first "." of the whole path, not of its last component.
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.mid(dot + 1);
}

QString BackupSetFile::fileName(int setNumber)
{
    return QStringLiteral("BACKUP%1.ZBD").arg(setNumber);
}

BackupSetFile::LoadResult BackupSetFile::load(const QString &path, BackupSet &set)
{
    std::optional<ValueLineReader> reader = ValueLineReader::open(path);
    if (!reader)
        return LoadResult::OpenFailed;
    const std::optional<QString> destination = reader->next();
    if (!destination)
        return LoadResult::Damaged;
    set.destination = *destination;
    const std::optional<QString> lastIndexText = reader->next();
    // A missing or non-numeric line gives Damaged.
    const std::optional<int32_t> lastIndex = lastIndexText ? toInt32(*lastIndexText) : std::nullopt;
    if (!lastIndex)
        return LoadResult::Damaged;
    // A last index of -1 runs no pass, so an empty set loads with no entries.
    for (int32_t i = 0; i <= *lastIndex; ++i) {
        std::optional<QString> entryPath = reader->next();
        std::optional<QString> kind = reader->next();
        if (!entryPath || !kind)
            return LoadResult::Damaged;
        set.entries.append({*entryPath, *kind});
    }
    return LoadResult::Loaded;
}

QByteArray BackupSetFile::bytesOf(const BackupSet &set)
{
    ValueLineWriter writer;
    writer.add(set.destination);
    // The entry count minus one, the bound load reads up to: 3 entries write 2, none writes -1.
    writer.add(numberText(static_cast<qint64>(set.entries.size()) - 1));
    for (const BackupEntry &entry : set.entries) {
        writer.add(entry.path);
        writer.add(entry.kind);
    }
    return writer.bytes();
}

BackupSetFile::SaveResult BackupSetFile::save(const QString &path, const BackupSet &set)
{
    switch (replaceFileAtomically(path, bytesOf(set))) {
    case ValueLineWriter::SaveResult::Saved:
        return SaveResult::Saved;
    case ValueLineWriter::SaveResult::OpenFailed:
        return SaveResult::OpenFailed;
    case ValueLineWriter::SaveResult::WriteFailed:
        // Falls out of the switch to the WriteFailed return below.
        break;
    }
    return SaveResult::WriteFailed;
}

} // namespace zuno

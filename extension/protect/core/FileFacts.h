#pragma once
// What the palette's file tools read about a dropped path: the classic attribute number, the
// length, the last-modified time, and whether a name is taken. Widget-free.
//
// Attributes: 16 folder; 1 read-only (the owner may not write); 2 hidden (the name begins with ".");
// 32 archive for every regular file.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace zuno
{

namespace FileFacts
{
constexpr int AttrReadOnly = 1;
constexpr int AttrHidden = 2;
constexpr int AttrDirectory = 16;
constexpr int AttrArchive = 32;

// Nothing when the path does not exist (a dangling link counts as missing).
std::optional<int> attributes(const QString &path);
std::optional<int64_t> length(const QString &path);
std::optional<QDateTime> lastModified(const QString &path);
// True when anything (a file, a folder, a link, even a dangling one) has this name.
bool nameTaken(const QString &path);
// Makes the file owner-writable again (attributes "normal").
bool clearReadOnly(const QString &path);

// The last path component; "/" is the only separator.
QString fileNameOf(const QString &path);
// Everything before the last "/" (empty when there is none).
QString folderOf(const QString &path);
} // namespace FileFacts

} // namespace zuno

#pragma once
// The file-system steps of the backup and restore runs, in their Linux meaning:
// - attributes: 16 folder, 32 every regular file, 1 read-only (the owner may not write), 2 hidden
//   (the name starts with "."); clearing them makes the file writable for its owner;
// - a copy keeps content, permission bits and access/modification times, and is written to a
//   temporary file in the destination's folder that is renamed over the destination only when the
//   whole copy succeeded: a failed or cancelled copy never leaves a half-written file in place of a
//   good one, and no temporary file behind;
// - inside a tree, symbolic links are copied as links and never followed;
// - folders are made one level at a time (a missing parent is not created).

#include "common/RegularFileCopy.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace zuno::FileCopy
{

constexpr int FolderBit = 16;

// A path as it is shown (text) and as the file system knows it (bytes). Names found inside a tree
// keep their bytes, so that a name that is not UTF-8 (Shift-JIS names from an old archive) is
// copied under the very same name.
struct FsPath {
    QString text;
    QByteArray bytes;

    static FsPath of(const QString &text) { return {text, QFile::encodeName(text)}; }
    FsPath operator+(const FsPath &tail) const { return {text + tail.text, bytes + tail.bytes}; }
    FsPath child(const QByteArray &name) const
    {
        return {text + QLatin1Char('/') + QFile::decodeName(name), bytes + '/' + name};
    }
};

// The attributes of a path, following a link (GetAttr); nothing when it does not exist.
std::optional<int> attributes(const QString &path);
std::optional<int> attributes(const QByteArray &path);
inline bool isFolder(const std::optional<int> &attrs)
{
    return attrs && (*attrs & FolderBit);
}

// Size and modification time, following a link (FileLen, FileDateTime).
struct Facts {
    qint64 size = 0;
    QDateTime modified;
};
std::optional<Facts> facts(const QByteArray &path);
// The date-time text the confirmation window shows, "2024/03/05 9:07:02".
QString dateTimeText(const QDateTime &time);

// What clearAttributes changed, so that a failed copy can put it back.
struct SavedAttributes {
    std::optional<mode_t> mode; // nothing: the destination did not exist (or could not be read)
    bool isLink = false;        // a link has no mode of its own; it is never changed through
};
// Remembers the destination's mode and makes it writable for its owner; errors are ignored.
SavedAttributes clearAttributes(const QByteArray &path);
// Puts the remembered mode back; false when that fails (typically: the destination does not exist).
bool putBack(const QByteArray &path, const SavedAttributes &saved);

enum class Links { Follow, CopyAsLink };
using CopyResult = RegularFileCopy::Result;
// Copies `source` over `destination` (CopyFileA with fail-if-exists FALSE). `keepGoing` is asked
// between blocks; false abandons the copy (Cancelled) and leaves the destination as it was.
// A source that is not a regular file (a folder, a pipe, a device) fails.
CopyResult copyFile(const QByteArray &source, const QByteArray &destination, Links links,
                    const std::function<bool()> &keepGoing = {});

// MkDir: makes one folder; false when it exists or its parent does not.
bool makeFolder(const QByteArray &path);

struct FolderItem {
    QByteArray name;
    bool isFolder = false; // a real folder; a link to a folder is not one
};
// The names in a folder without "." and "..", in the file system's order; nothing when it cannot
// be read.
std::optional<QList<FolderItem>> listFolder(const QByteArray &path);

} // namespace zuno::FileCopy

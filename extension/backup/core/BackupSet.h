#pragma once
// A backup set: a destination folder and an ordered list of sources, and its file BACKUPn.ZBD.
//
// The file holds value lines (common/ValueLineFile): the destination, the last index (entries - 1,
// " 2" for three entries, "-1" for none), then a path line and a kind line per entry. It is written
// in UTF-8 and replaced atomically; CP932 files load too.

#include <QList>
#include <QString>

namespace zuno
{

struct BackupEntry {
    QString path; // as the file manager delivered it
    QString kind; // FolderKind, or the file's kind text (see kindOfFile)

    bool operator==(const BackupEntry &) const = default;
};

struct BackupSet {
    QString destination;
    QList<BackupEntry> entries;
};

namespace BackupKind
{
inline const QString Folder = QStringLiteral("ﾌｫﾙﾀﾞ-");
// A file's kind: the text after the first "." of its whole path (a.b.txt gives b.txt, a file a in
// my.dir gives dir/a), the whole path when it has no ".". Only Folder is ever compared; this text is
// stored and carried along.
QString ofFile(const QString &path);
inline QString of(const QString &path, bool isFolder)
{
    return isFolder ? Folder : ofFile(path);
}
} // namespace BackupKind

namespace BackupSetFile
{
inline const QString ReadFailedMessage = QStringLiteral("保存ファイルへの読み込みに失敗しました") + QLatin1Char('\r') +
                                         QStringLiteral("ファイルが壊れています．");
inline const QString WriteFailedMessage = QStringLiteral("保存ファイルへの書き込みに失敗しました");

// "BACKUP1.ZBD" .. "BACKUP3.ZBD".
QString fileName(int setNumber);

enum class LoadResult { Loaded, OpenFailed, Damaged };
// Appends the file's destination and entries to `set` (nothing is cleared first). On Damaged what
// was read before the fault stays in `set`.
LoadResult load(const QString &path, BackupSet &set);

QByteArray bytesOf(const BackupSet &set);
enum class SaveResult { Saved, OpenFailed, WriteFailed };
// Replaces the file atomically: a failed save leaves the previous file whole.
SaveResult save(const QString &path, const BackupSet &set);
} // namespace BackupSetFile

} // namespace zuno

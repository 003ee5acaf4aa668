#pragma once
// The files the split workflow writes itself (the pieces are the library's): the restore program
// and the information file, each written to a temporary file in the same folder and renamed into
// place only when it is whole, so a failure leaves neither a partial file nor a temporary one.
// Also the free space of the folder a set goes to.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zuno::SplitSetFiles
{

// Bytes free for an unprivileged user where `path` lies (statvfs of the path or, while it does not
// exist, of its nearest existing folder). Nothing when that cannot be asked.
std::optional<uint64_t> freeBytes(const QString &path);
// A test seam for freeBytes: while set, it answers instead of statvfs.
using FreeSpaceProbe = std::function<std::optional<uint64_t>(const QString &path)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);
std::optional<uint64_t> probeFreeBytes(const QString &path);

// Copies the restore program to `target` (replacing it), executable (mode 0755).
bool installRestoreProgram(const QString &restoreProgram, const QString &target);

enum class WriteResult { Written, CreateFailed, WriteFailed };
// Writes `bytes` as `target` (replacing it). CreateFailed: the folder took no new file (no disk,
// a write-protected disk); WriteFailed: the bytes did not all reach the disk.
WriteResult writeWholeFile(const QString &target, const QByteArray &bytes);

// True when both names lead to the same existing file.
bool sameFile(const QString &a, const QString &b);

} // namespace zuno::SplitSetFiles

#pragma once
// Copies one regular file with its content, permission bits and access/modification times, in one of
// two ways of reaching the destination:
// - CreateNew: the destination name is created exclusively (O_EXCL), so an existing file, folder or
//   link there makes the copy fail and is left untouched;
// - ReplaceThroughTemporary: the copy is written to a new temporary file in the destination's folder
//   and renamed over the destination only when all of it succeeded, so a failed or cancelled copy
//   never leaves a half-written file in place of a good one.
// Either way a copy that does not complete leaves no file of ours behind. The source is opened
// without blocking, so a pipe cannot hang the caller, and anything but a regular file fails.

#include <QByteArray>

#include <functional>

namespace zuno::RegularFileCopy
{

enum class Result { Copied, Failed, Cancelled };
enum class Landing { CreateNew, ReplaceThroughTemporary };
enum class SourceLinks { Follow, Refuse };

// `keepGoing` is asked before the first block and after each whole block (once for a small file);
// false abandons the copy (Cancelled). With SourceLinks::Refuse a source that is a link fails.
Result copy(const QByteArray &source, const QByteArray &destination, Landing landing,
            SourceLinks links = SourceLinks::Follow, const std::function<bool()> &keepGoing = {});

// The folder part of a path: "." for a bare name, "/" for a name in the root.
QByteArray folderOf(const QByteArray &path);

} // namespace zuno::RegularFileCopy

#pragma once
// The widget-free half of a drop on Ango: read the header, decide between protecting, restoring and
// refusing, derive the names and texts the library and the boxes get, and turn the library's result
// codes into boxes. The window side (ProtectTool) asks the person and calls the library.

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zuno
{

namespace AngoDecision
{

constexpr int HeaderSize = 50;
inline const QByteArray Magic = QByteArrayLiteral("REVERIRAZERADEVAD");
inline const QString ProtectedSuffix = QStringLiteral("ZPF");
// The protected format's size field holds 10 bytes of text with its leading blank.
constexpr int64_t LargestProtectable = 999999999;

// The first 50 bytes of a regular file; all zero bytes when the file is shorter (as the whole read
// fails then). Nothing when the path cannot be opened for reading or is not a regular file (a folder,
// a device, a pipe: opened without blocking and never read).
std::optional<QByteArray> readHeader(const QString &path);

enum class Mode { Protect, Restore, Refuse };
// Protect when neither the last 3 characters of the path are "ZPF" nor the header carries the magic
// at offset 2; restore when both are so; refuse otherwise. Both comparisons are case-sensitive.
Mode decide(const QString &droppedPath, const QByteArray &header);

// The protected file's name and the extension text stored in it. The name rule works on the file
// name only: up to and including its first "." followed by "ZPF", or the name + ".ZPF" when it has
// none; the extension text is what follows that first ".".
struct ProtectNames {
    QString protectedPath;
    QString extensionText;
};
ProtectNames protectNames(const QString &droppedPath);

// The name UnAngoGo will restore to: the file name's part after its first "." replaced by the
// extension stored in the header (bytes 20-22, up to a zero byte), the "." dropped with an empty
// extension. Nothing when the library will refuse before writing (no "." in the name, a stored
// extension it will not use as a name, or the protected file itself).
std::optional<QString> restoredPath(const QString &protectedPath, const QByteArray &header);

// Signed decimal with a leading blank for non-negative values (" 32").
QString numberField(int64_t value);

// The six-line OK/Cancel box before protecting.
QString confirmationText(const QString &droppedPath, const ProtectNames &names, const QString &attributesText,
                         const QString &sizeText);

// Form4's texts while the library works.
QString protectingFileText(const QString &droppedPath);
QString protectingCaption(const QString &droppedPath, const QString &protectedPath);
QString restoringFileText(const QString &droppedPath);

// The Yes/No question before existing files are replaced: each path on a line of its own.
QString replaceQuestion(const QStringList &paths);

// A box to show for a library result; `show` is false for results that show nothing.
struct Report {
    bool show = false;
    QString text;
    MsgStyle style = MsgStyle::Ok;
    QString title;
};
Report angoReport(int32_t result, const QString &droppedPath, const QString &protectedPath);
// Result 0 asks (OK/Cancel) whether to delete the protected file.
Report unAngoReport(int32_t result);

} // namespace AngoDecision

} // namespace zuno

#pragma once
// The widget-free half of splitting a file for floppies: piece sizes and disk counts, the names of a
// split set, the restore information file, and the boxes for FileSeparateGo's results.
//
// A set with base /f/MEMO is /f/MEMO.1, /f/MEMO.2, ... (the pieces), /f/MEMO復元 (the restore
// program) and /f/MEMO復元.ini (the information file the restore program reads).

#include "platform/Platform.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zuno
{

namespace SplitPlan
{

constexpr int32_t StartUnit = 1200000; // the window's piece size before a choice
constexpr int32_t Unit12MB = 1100000;  // "1.2MB"
constexpr int32_t Unit14MB = 1300000;  // "1.4Mb"
constexpr int64_t OneFloppy = 1200000; // smaller files get the "fits on one floppy" question
inline const QString ProgramSuffix = QStringLiteral("復元");
inline const QString InfoSuffix = QStringLiteral("復元.ini");

// How many disks (= pieces, an empty last piece included) a file of `size` bytes needs.
int64_t diskCount(int64_t size, int32_t unit);
QString diskCountText(int64_t size, int32_t unit);

// The save dialog's preset name: up to and including the first "." of the name, then "1"
// (MEMO.TXT gives MEMO.1; a name without "." gives 1).
QString offeredFileName(const QString &sourceName);

// The base chosen in the save dialog: the path cut before the first "." of its file name, so
// that nothing lands outside the chosen folder. Nothing when the file name has no ".".
std::optional<QString> baseOf(const QString &chosenPath);

QString programPath(const QString &base);
QString infoPath(const QString &base);
QString piecePath(const QString &base, int64_t number);
// Every name the split will write, in writing order: the program, pieces 1..count, the information file.
QStringList setPaths(const QString &base, int64_t count);

// The six lines of the information file, UTF-8, each ending in CR LF: the source name, the piece
// count as " n ", the size digits, the attribute number (" 32"), the last-modified time and the
// base's file name (line 6 is what the restore program looks the pieces up by).
QByteArray informationFile(const QString &sourceName, int32_t pieceCount, int64_t size, int attributes,
                           const QDateTime &modified, const QString &base);

// The box for FileSeparateGo's result (an OK box asking for disk 1 after a success).
struct Report {
    QString text;
    MsgStyle style = MsgStyle::Ok;
};
Report separateReport(int32_t result);

} // namespace SplitPlan

} // namespace zuno

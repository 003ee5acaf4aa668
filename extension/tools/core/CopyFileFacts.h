#pragma once
// What the overwrite confirmation shows of one file: its full path, its date-and-time text and its
// size in bytes as decimal text.

#include <QString>

namespace zuno
{

struct CopyFileFacts {
    QString path;
    QString dateText;
    QString sizeText;

    // The facts of a file as it is now; empty date and size texts when it cannot be read.
    static CopyFileFacts of(const QString &path);
};

} // namespace zuno

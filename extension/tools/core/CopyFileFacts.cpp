/*
 * Reads a file's modification time and byte size into the texts the overwrite confirmation shows.
 */
#include "extension/tools/core/CopyFileFacts.h"

#include <QDateTime>
#include <QFileInfo>

namespace zuno
{

CopyFileFacts CopyFileFacts::of(const QString &path)
{
    CopyFileFacts facts;
    facts.path = path;
    const QFileInfo info(path);
    // A missing file keeps only its path, with both texts left empty.
    if (!info.exists())
        return facts;
    facts.dateText = info.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    facts.sizeText = QString::number(info.size());
    return facts;
}

} // namespace zuno

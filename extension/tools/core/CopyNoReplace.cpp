/*
 * Wraps the shared regular-file copier in its create-new mode and reduces its result to a yes/no
 * answer.
 */
#include "extension/tools/core/CopyNoReplace.h"

#include "common/RegularFileCopy.h"

#include <QFile>

namespace zuno
{

bool copyFileNoReplace(const QString &source, const QString &target)
{
    // Empty names fail at once, without reaching the copier.
    if (source.isEmpty() || target.isEmpty())
        return false;
    return RegularFileCopy::copy(QFile::encodeName(source), QFile::encodeName(target),
                                 RegularFileCopy::Landing::CreateNew) == RegularFileCopy::Result::Copied;
}

} // namespace zuno

#include "launcher/core/ProgramFile.h"

#include "common/DesktopEntry.h"

#include <QFileInfo>

namespace zuno
{

bool isProgramFile(const QString &path)
{
    const QFileInfo info(path);
    // A folder may carry the execute bit too; it is still something to open, not to start.
    if (!info.isFile())
        return false;
    return isDesktopFileName(path) || info.isExecutable();
}

} // namespace zuno

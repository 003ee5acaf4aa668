#include "common/DataFolder.h"

#include "common/XdgFolders.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace zuno
{

QString userDataFolder()
{
    QString config = xdgConfigHome();
    if (config.isEmpty()) // no usable $HOME: the account's own home folder
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/zuno"));
}

QString dataFolderFor(const QString &programDir)
{
    // access() asks the kernel, so read-only mounts and foreign owners count as unwritable.
    if (::access(QFile::encodeName(programDir).constData(), W_OK | X_OK) == 0)
        return programDir;
    const QString folder = userDataFolder();
    QDir().mkpath(folder);
    return folder;
}

} // namespace zuno

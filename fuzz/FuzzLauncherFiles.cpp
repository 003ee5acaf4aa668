// Any bytes as zuno.prg (with a good zunorun.ini): loading must end in one of its outcomes, and a
// loaded model must be consistent enough to save again.
#include "launcher/core/LauncherFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    {
        QFile prg(folder.filePath(QStringLiteral("zuno.prg")));
        if (!prg.open(QIODevice::WriteOnly))
            return 0;
        prg.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
        QFile ini(folder.filePath(QStringLiteral("zunorun.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return 0;
        ini.write("\"True\"\r\n\" False\"\r\n\" False\"\r\n\" False\"\r\n\" False\"\r\n\" False\"\r\n");
    }
    zuno::LauncherFiles files(folder.path());
    zuno::LauncherModel model;
    const auto outcome = files.load(model).outcome;
    if (outcome == zuno::LauncherFiles::LoadOutcome::Loaded) {
        if (model.Columns < 1 || model.Rows < 1 || model.FirstShown < 1)
            std::abort();
        files.save(model, false);
    }
    return 0;
}

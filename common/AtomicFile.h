#pragma once
// Replacing a data file so that a failure never costs the file it replaces.
//
// The new content goes to a temporary file in the same folder ("<name>.saving-XXXXXX"), is written
// unbuffered and synced, each step checked, and only then renamed over the old file. A full disk, a
// file-size limit or any other write error leaves the old file byte for byte and removes the
// temporary file. A save cut short by the process dying leaves the temporary file behind; the
// program removes such leftovers at its next start (removeLeftoverSaves), once it knows it is the
// only instance.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zuno
{

enum class AtomicSaveResult {
    Saved,
    OpenFailed,  // the temporary file could not be created (no folder, no permission)
    WriteFailed, // writing, syncing or renaming failed; the old file is untouched
};

AtomicSaveResult replaceFileAtomically(const QString &path, const QByteArray &content);

// The temporary files an interrupted save of `path` may have left beside it.
QStringList leftoverSavesOf(const QString &path);
// Removes them; returns how many were removed.
int removeLeftoverSaves(const QString &path);

} // namespace zuno

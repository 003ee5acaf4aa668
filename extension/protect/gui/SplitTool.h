#pragma once
// The sepalate button: a dropped file is split into floppy-sized pieces by libkorval.so, with the
// restore program (a copy of MENDO.OBJ named base + "復元") and the information file base +
// "復元.ini" beside the first piece, so the set can be rejoined where none of our programs is.
// Only the first dropped item counts; folders are refused.
//
// Existing files of the set are never replaced without a Yes/No question naming them.

#include "extension/protect/gui/KorvalTool.h"

#include <QString>

#include <cstdint>

namespace zuno
{

class FileSeparateForm;

class SplitTool : public KorvalTool
{
  public:
    explicit SplitTool(ExpandForm &palette);

    void drop(PaletteButton button, const QStringList &paths) override;

    void sepalate_OLEDragDrop(const QStringList &paths);
    // Writes the set for the base chosen in the split window (the path cut before the first "." of
    // the chosen file name).
    void RunSplit(FileSeparateForm &form, const QString &base);

    // The file being split, kept from the last drop.
    QString SplitSourcePath;

  private:
    void processDrop(const QString &path) override;
    // Asks until the chosen folder has room for a piece; false when the person gave up (the window
    // is unloaded) or the drive is not ready and they cancelled (the window stays).
    bool waitForFreeSpace(FileSeparateForm &form, const QString &base);
    void writeInformationFile(FileSeparateForm &form, const QString &base, int32_t pieceCount);
};

} // namespace zuno

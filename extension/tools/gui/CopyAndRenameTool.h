#pragma once
// The copy-with-rename button: each dropped item is copied to a name the user types, never
// replacing anything; any failure gives the one message and the next item follows.

#include "extension/palette/gui/PaletteTool.h"

#include <QString>

namespace zuno
{

class CopyAndRenameTool : public PaletteTool
{
  public:
    inline static const QString Title = QStringLiteral("ファイルの複写");

    explicit CopyAndRenameTool(ExpandForm &palette) : PaletteTool(palette) {}

    void drop(PaletteButton button, const QStringList &paths) override;
    void CopyAndRename_OLEDragDrop(const QStringList &paths);

    // The input box's three lines, joined by CR.
    static QString prompt();
    // The failure message for one item.
    static QString failureMessage(const QString &source, const QString &typed);
};

} // namespace zuno

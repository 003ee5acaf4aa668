#pragma once
// What the palette tools that hand their work to libkorval.so (protect, split) do alike: a drop
// stops the idle timer, plays the function sound, takes only the first dropped path and re-arms the
// timer on every way out; the library is the one in the program folder, and a library that will not
// load is reported in a box before anything else happens.

#include "extension/palette/gui/PaletteTool.h"

#include <QString>
#include <QStringList>

namespace zuno
{

class KorvalLibrary;

class KorvalTool : public PaletteTool
{
  public:
    explicit KorvalTool(ExpandForm &palette) : PaletteTool(palette) {}

  protected:
    // The drop on the tool's button: processDrop() with the first path; nothing for an empty drop.
    void takeDrop(const QStringList &paths);
    virtual void processDrop(const QString &path) = 0;

    KorvalLibrary &library();
    // Loads the library; false after telling the person why it could not be loaded.
    bool libraryReady();
};

} // namespace zuno

#pragma once
// The Ango button: a dropped file is protected with a password, or a protected file (a name ending
// in "ZPF" with the magic in its header) is restored. Only the first dropped file counts. The
// password comes from Form5, the work is done by libkorval.so while Form4 shows it, and the result
// is reported in one box; after a restore the person may delete the protected file.
//
// Existing files are never replaced without a Yes/No question naming them.

#include "extension/protect/gui/KorvalTool.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zuno
{

class Form4;
class KorvalLibrary;

class ProtectTool : public KorvalTool
{
  public:
    explicit ProtectTool(ExpandForm &palette);

    void drop(PaletteButton button, const QStringList &paths) override;

    void Ango_OLEDragDrop(const QStringList &paths);

    // The last accepted password (empty = cancelled), shared with Form5.
    QString EnteredPassword;

    // Called with Form4 shown and filled in, right before the library call (tests look at it).
    std::function<void(Form4 &)> beforeLibraryCall;

  private:
    void processDrop(const QString &droppedPath) override;
    void protect(const QString &droppedPath);
    void restore(const QString &droppedPath, const QByteArray &header);
    bool askPassword();
    bool mayReplace(const QString &path);
    std::optional<int32_t> callWithProgress(const QString &caption, const QString &fileText,
                                            const std::function<std::optional<int32_t>(KorvalLibrary &)> &call);
};

} // namespace zuno

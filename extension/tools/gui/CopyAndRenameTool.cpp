/*
 * Handles the copy-with-rename button. For each dropped item it asks for a target name, copies
 * without replacing, and reports each copy that fails.
 */
#include "extension/tools/gui/CopyAndRenameTool.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/tools/core/CopyNoReplace.h"
#include "platform/Platform.h"

namespace zuno
{

void CopyAndRenameTool::drop(PaletteButton button, const QStringList &paths)
{
    // Drops on any other button are ignored.
    if (button == PaletteButton::CopyAndRename)
        CopyAndRename_OLEDragDrop(paths);
}

QString CopyAndRenameTool::prompt()
{
    // A carriage return, used as the line break inside the input box and message texts.
    const QChar cr(13);
    return QStringLiteral("ファイル名を入力して下さい") + cr +
           QStringLiteral("既に同じ名前のファイルが存在する場合, 名前の変更複写") + cr +
           QStringLiteral("は出来ませんので注意して下さい！！");
}

QString CopyAndRenameTool::failureMessage(const QString &source, const QString &typed)
{
    const QChar cr(13);
    return source + QStringLiteral(" -> ") + typed + cr + QStringLiteral("複写に失敗しました．") + cr +
           QStringLiteral("既に同じ名前のファイルが存在します");
}

void CopyAndRenameTool::CopyAndRename_OLEDragDrop(const QStringList &paths)
{
    palette().SoundPlay(palette().programFile(QStringLiteral("kinou.wav")));
    for (const QString &source : paths) {
        // The source path is the box's preset text, so the user edits it rather than typing the
        // whole name.
        const std::optional<QString> typed = palette().platform().inputBox(prompt(), Title, source);
        // A cancelled box or an empty name skips only that item; the rest of the drop still runs.
        if (!typed || typed->isEmpty())
            continue;
        // Every false result gets this one message, and then the loop goes on to the next item.
        if (!copyFileNoReplace(source, *typed))
            palette().platform().messageBox(failureMessage(source, *typed), MsgStyle::Ok);
    }
}

} // namespace zuno

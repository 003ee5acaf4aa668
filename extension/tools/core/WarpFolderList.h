#pragma once
// Edits of the warp folder list (the menu entries 1..WarpCount, kept in ZunoEx.ini): registering
// dropped items and removing the rows chosen in the removal window.

#include <QList>
#include <QString>
#include <QStringList>

namespace zuno
{

class WarpFolderList
{
  public:
    inline static const QString NotAFolderMessage = QStringLiteral("ワープの登録はフォルダのみです。");
    inline static const QString NoFolderInfoMessage = QStringLiteral("フォルダ情報が取れません");
    inline static const QString NoFolderInfoTitle = QStringLiteral("ﾄﾞﾗｲﾌﾞの準備ができていないのでは？");

    enum class Outcome {
        Registered,
        NotAFolder, // skipped with its message; the drop goes on
        Unreadable, // its message; the rest of the drop is abandoned
    };
    struct Step {
        QString path;
        Outcome outcome;
    };

    // Appends each dropped folder, as dropped, to `folders`; one step per item looked at, in order,
    // ending at the first item whose facts cannot be read.
    static QList<Step> registerDropped(QStringList &folders, const QStringList &dropped);

    // Removes the folders of the selected rows of the removal window, whose row i shows menu entry i
    // (row 0 is the removal entry itself and never goes). Returns the number removed.
    static int removeRows(QStringList &folders, const QList<int> &selectedRows);
};

} // namespace zuno

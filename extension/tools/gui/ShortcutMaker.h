#pragma once
// The shortcut button: items dropped on it go into the drag stock's list (emptying the drag stock)
// and the menu dumy2 asks where their shortcuts go: Startup, or Programs with or without a group of
// their own.

#include <QObject>
#include <QStringList>

#include <functional>

namespace zuno
{

class DragStockList;
class ExpandForm;

class ShortcutMaker : public QObject
{
    Q_OBJECT
  public:
    inline static const QString GroupPrompt = QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙに登録するｸﾞﾙｰﾌﾟ名を入力して下さい");
    inline static const QString GroupTitle = QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾌｫﾙﾀﾞ作成");
    inline static const QString GroupDefault = QStringLiteral("新しいｸﾞﾙｰﾌﾟ");
    inline static const QString FolderMissingMessage = QStringLiteral("設定ﾌｫﾙﾀﾞが見つかりません");
    inline static const QString LinkFailedText = QStringLiteral(" ：ﾘﾝｸﾌｧｲﾙが作成できませんでした．");
    inline static const QString LinkFailedTitle = QStringLiteral("登録ﾘﾝｸﾌｧｲﾙ作成ｴﾗｰ");

    // `showEmptyStock` returns the drag-stock button to its empty state.
    ShortcutMaker(ExpandForm &palette, DragStockList &list, std::function<void()> showEmptyStock);

    void ShortCut_OLEDragDrop(const QStringList &paths);
    void mnuLinkStartUp_Click();
    void mnuLinkProgNotMaking_Click();
    void mnuLinkProgMaking_Click();

  private:
    void CreateShortcuts(int code, const QString &group);

    ExpandForm &m_palette;
    DragStockList &m_list;
    std::function<void()> m_showEmptyStock;
};

} // namespace zuno

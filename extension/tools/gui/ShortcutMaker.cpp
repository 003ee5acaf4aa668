/*
 * Turns items dropped on the shortcut button into shortcuts. A drop loads the shared drag-stock
 * list and pops up dumy2, and each of its three entries calls CreateShortcuts with a target code
 * and an optional group name. The list is released after the shortcuts are made, or when the group
 * prompt is cancelled or left empty. The palette's idle timer is stopped while the menu or the
 * prompt is open.
 */
#include "extension/tools/gui/ShortcutMaker.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/tools/core/DragStockList.h"
#include "extension/tools/core/ShellLinks.h"
#include "extension/tools/core/ShortcutMaking.h"
#include "extension/tools/core/SpecialFolders.h"
#include "platform/Platform.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace zuno
{

ShortcutMaker::ShortcutMaker(ExpandForm &palette, DragStockList &list, std::function<void()> showEmptyStock)
    : m_palette(palette), m_list(list), m_showEmptyStock(std::move(showEmptyStock))
{
    connect(palette.mnuLinkStartUp, &QAction::triggered, this, &ShortcutMaker::mnuLinkStartUp_Click);
    connect(palette.mnuLinkProgNotMaking, &QAction::triggered, this, &ShortcutMaker::mnuLinkProgNotMaking_Click);
    connect(palette.mnuLinkProgMaking, &QAction::triggered, this, &ShortcutMaker::mnuLinkProgMaking_Click);
}

void ShortcutMaker::ShortCut_OLEDragDrop(const QStringList &paths)
{
    // The timer is stopped while the menu is up and rearmed afterwards, however the menu ends.
    m_palette.stopIdleTimer();
    // The drag stock returns to its empty look before its list is taken over for these items.
    m_showEmptyStock();
    m_list.load(paths);
    // The chosen entry's handler runs inside; dismissing the menu keeps the list.
    m_palette.platform().popupMenu(*m_palette.dumy2, QCursor::pos());
    m_palette.rearmIdleTimer();
}

void ShortcutMaker::mnuLinkStartUp_Click()
{
    CreateShortcuts(SpecialFolder::Startup, QString());
}

void ShortcutMaker::mnuLinkProgNotMaking_Click()
{
    CreateShortcuts(ShortcutMaking::ProgramsOrGroup, QString());
}

void ShortcutMaker::mnuLinkProgMaking_Click()
{
    m_palette.stopIdleTimer();
    const std::optional<QString> answer = m_palette.platform().inputBox(GroupPrompt, GroupTitle, GroupDefault);
    if (!answer || answer->isEmpty()) {
        // A cancelled or empty group name makes no shortcuts and lets the items go.
        m_list.release();
    } else {
        // Its result does not matter here: a group that cannot be made fails each shortcut in it.
        ShellLinks::fCreateShellFolder(GetSpecialFolderPath(SpecialFolder::Programs), *answer);
        CreateShortcuts(ShortcutMaking::ProgramsOrGroup, *answer);
    }
    m_palette.rearmIdleTimer();
}

void ShortcutMaker::CreateShortcuts(int code, const QString &group)
{
    const ShortcutMaking::Outcome outcome = ShortcutMaking::CreateShortcuts(code, group, m_list.items());
    // A missing target folder gives one message and returns before the release, so the items stay
    // in the list.
    if (outcome.folderMissing) {
        m_palette.platform().messageBox(FolderMissingMessage, MsgStyle::Critical);
        return;
    }
    // Each failed link gets its own message. The links that succeed are still made, and the list
    // is released after all of them.
    for (const QString &name : outcome.failedNames)
        m_palette.platform().messageBox(name + LinkFailedText, MsgStyle::Critical, LinkFailedTitle);
    m_list.release();
}

} // namespace zuno

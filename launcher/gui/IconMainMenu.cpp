/*
 * Rebuilds the popup menu from scratch on each call, so a second call leaves one set of items, not
 * two. Each item becomes a QAction named after the item, and its trigger runs the stored command.
 * An empty std::function runs nothing.
 */
#include "launcher/gui/IconMainMenu.h"

#include "launcher/core/LauncherMenus.h"

#include <QAction>
#include <QMenu>

namespace zuno
{

void fillIconMainMenu(QMenu &menu, LauncherMenus &commands, std::function<void()> mnuEnd_Click)
{
    menu.clear();
    menu.setObjectName(QStringLiteral("mnuIconMain"));
    menu.setTitle(QStringLiteral("IconMain"));

    // Each connection uses the menu as its context, so the lambda holding the command is dropped
    // along with the menu's actions.
    const auto item = [&menu](const char *name, const QString &caption, std::function<void()> command) {
        QAction *action = menu.addAction(caption);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, &menu, [command = std::move(command)] {
            if (command)
                command();
        });
    };
    const auto separator = [&menu](const char *name) { menu.addSeparator()->setObjectName(QLatin1String(name)); };

    // The commands are reached through this captured pointer, so `commands` must outlive the
    // menu's actions.
    LauncherMenus *c = &commands;
    item("mnuZunoKinou", QStringLiteral("拡張機能"), [c] { c->mnuZunoKinou_Click(); });
    separator("Dumy2");
    item("mnuZunoCall", QStringLiteral("エクスプローラ"), [c] { c->mnuZunoCall_Click(); });
    separator("blank3");
    item("mnuOption", QStringLiteral("オプション設定"), [c] { c->mnuOption_Click(); });
    item("mnuHelp", QStringLiteral("ヘルプ"), [c] { c->mnuHelp_Click(); });
    separator("blank1");
    item("mnuVer", QStringLiteral("バージョン情報"), [c] { c->mnuVer_Click(); });
    separator("blank2");
    item("mnuEnd", QStringLiteral("終了"), std::move(mnuEnd_Click));
}

} // namespace zuno

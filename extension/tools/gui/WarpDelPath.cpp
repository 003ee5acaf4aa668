/*
 * Runs the removal window for warp folders. The constructor lays out the list, the two icons and
 * the two buttons, sizes and places the window from twip figures, then fills the list. Command1
 * hands the selected rows to WarpFolderList::removeRows over the palette's settings, and when
 * something went it rebuilds the palette's menu and refills the list. Command2 closes the window
 * with accept.
 */
#include "extension/tools/gui/WarpDelPath.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/tools/core/WarpFolderList.h"
#include "platform/Platform.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace zuno
{

WarpDelPath::WarpDelPath(ExpandForm &palette) : QDialog(&palette, Qt::Dialog), m_palette(palette)
{
    setWindowTitle(Caption);
    setModal(true);

    Frame1 = new QGroupBox(this);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Command1 = new QPushButton(QStringLiteral("削　　　　除"), this);
    Command2 = new QPushButton(QStringLiteral("終　　　了"), this);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    Picture2 = new QLabel(this);
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(32, 32));

    auto *frame = new QVBoxLayout(Frame1);
    frame->addWidget(List1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Picture1);
    buttons->addWidget(Picture2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    // Twips become pixels through the platform's ratio: at 15 twips per pixel the window is 5760 /
    // 15 = 384 by 3556 / 15 ≈ 237 pixels.
    const double tx = palette.platform().twipsPerPixelX();
    const double ty = palette.platform().twipsPerPixelY();
    resize(static_cast<int>(std::lround(WidthTwips / tx)), static_cast<int>(std::lround(HeightTwips / ty)));
    // 2880 and 1778 are half of WidthTwips and HeightTwips, so the window's centre sits on the
    // palette's screen centre.
    move(static_cast<int>(std::lround((palette.ScreenCenterX - 2880) / tx)),
         static_cast<int>(std::lround((palette.ScreenCenterY - 1778) / ty)));

    connect(Command1, &QPushButton::clicked, this, &WarpDelPath::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &WarpDelPath::Command2_Click);
    fillList();
}

void WarpDelPath::fillList()
{
    // Row i is menu entry i: the removal entry, then the folders as the menu shows them.
    List1->clear();
    // Row 0 copies the menu's first entry text, so list rows and menu entries share their
    // numbering.
    List1->addItem(m_palette.mnuWarp.at(0)->text());
    List1->addItems(m_palette.settings.WarpFolders);
}

void WarpDelPath::Command1_Click()
{
    QList<int> rows;
    for (const QListWidgetItem *item : List1->selectedItems())
        rows.append(List1->row(item));
    // Nothing removed means menu and list are already right, so neither is rebuilt.
    if (WarpFolderList::removeRows(m_palette.settings.WarpFolders, rows) == 0)
        return;
    // The menu is rebuilt from the changed settings before the list, which reads the menu's first
    // entry.
    m_palette.rebuildWarpMenu();
    fillList();
}

void WarpDelPath::Command2_Click()
{
    accept();
}

} // namespace zuno

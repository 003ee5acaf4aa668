// RancherForm's panel interaction: pressing, hovering, clicking to start, paging, dragging entries
// (exchange, insert, carry across pages), drop feedback and documents dropped on an entry. Programs
// dropped on the panel go to registration (RancherFormRegistration.cpp).
#include "launcher/gui/RancherForm.h"

#include "launcher/core/EntryStarter.h"
#include "launcher/gui/LauncherPictures.h"
#include "launcher/core/PanelHitTest.h"
#include "launcher/core/ProgramFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace zuno
{

namespace
{

const QChar CR(13);

QString alreadyRegisteredText()
{
    return QStringLiteral("ドロップした所にはアイコンが既に登録されています。");
}

QString exchangeOrInsertText(const QString &question)
{
    return alreadyRegisteredText() + CR + question + CR +
           QStringLiteral("[はい] で入れ替え　[いいえ] で挿入  になります");
}

// Local files of a drop, in the order the drop delivers them.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

// --- Geometry of the current page -------------------------------------------------------------------

int RancherForm::entryAt(int x, int y) const
{
    const int cell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    if (cell <= 0)
        return 0;
    return m_model.FirstShown + cell - 1;
}

void RancherForm::setPanelMousePointer(int pointer)
{
    m_panelMousePointer = pointer;
    if (pointer == CarryPointer)
        Picture1->setCursor(QCursor(LauncherPictures::Image2(), 4, 4));
    else
        Picture1->unsetCursor();
}

void RancherForm::drawCellNormal(int cell, int entry, bool letEventsRun)
{
    const QPoint face = facePosition(cell);
    Picture1->drawPicture(LauncherPictures::ImageList2_1(), face.x(), face.y());
    if (letEventsRun)
        QCoreApplication::processEvents();
    if (entry > m_model.entryCount())
        return;
    const QPoint icon = iconPosition(cell);
    const QIcon handle = IconHandle(entry);
    if (!handle.isNull())
        Picture1->drawIcon(handle, icon.x(), icon.y());
    else if (!m_model.entry(entry).Title.isEmpty())
        Picture1->drawPicture(LauncherPictures::ImageList1(), icon.x(), icon.y());
    if (letEventsRun)
        QCoreApplication::processEvents();
}

// --- Press, move, release, double click ----------------------------------------------------------------

void RancherForm::Picture1_MouseDown(int button, int, int x, int y)
{
    MouseX = static_cast<int16_t>(x);
    MouseY = static_cast<int16_t>(y);
    HitCell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    if (HitCell > 0) {
        const int e = m_model.FirstShown + HitCell - 1;
        if (e <= m_model.entryCount()) {
            PressedCell = HitCell;
            PressedEntry = e;
            const QPoint face = facePosition(HitCell);
            Picture1->drawPicture(LauncherPictures::ImageList2_3(), face.x(), face.y());
            // The pressed look: the icon sits 4 pixels further right and down.
            const QPoint icon = iconPosition(HitCell) + QPoint(4, 4);
            const QIcon handle = IconHandle(e);
            if (!handle.isNull())
                Picture1->drawIcon(handle, icon.x(), icon.y());
            else if (!m_model.entry(e).Title.isEmpty())
                Picture1->drawPicture(LauncherPictures::ImageList1(), icon.x(), icon.y());
            QCoreApplication::processEvents();
            if (button == RightButton)
                popupMenu(mnuMain);
        }
        return;
    }
    if (HitCell != 0)
        return;
    // The page button.
    if (y <= PanelHitTest::PageButtonSplit) {
        QApplication::beep();
        m_model.FirstShown =
            static_cast<int16_t>(PanelHitTest::pagedFirstShown(m_model.FirstShown, x, button == LeftButton, CellCount));
        HitCell = m_model.FirstShown - 1;
        Form_Paint();
    } else {
        HitCell = m_model.FirstShown - 1;
        popupMenu(mnuIconMain);
    }
}

void RancherForm::popupMenu(QMenu *menu)
{
    if (showPopupMenu)
        showPopupMenu(*menu);
    else
        menu->popup(QCursor::pos());
}

void RancherForm::Picture1_MouseMove(int button, int, int x, int y)
{
    if (!LaunchLock)
        restartIdleTimer();
    if (PressedCell != 0) {
        drawCellNormal(PressedCell, PressedEntry, false);
        PressedCell = 0;
    }
    if ((button & LeftButton) && m_panelMousePointer == 0) {
        const int pressCell = PanelHitTest::cellAt(MouseX, MouseY, m_model.Columns, m_model.Rows);
        if (PanelHitTest::isDragDistance(QPoint(MouseX, MouseY), QPoint(x, y)) && pressCell > 0) {
            DragSource = m_model.FirstShown + pressCell - 1;
            if (DragSource <= m_model.entryCount()) {
                setTimer1Enabled(false);
                beginPanelDrag();
            }
        }
        return;
    }
    if (button != 0)
        return;
    // The hover title: the first entry whose icon lies under the mouse.
    for (int cell = 1; cell <= LastCell; ++cell) {
        const int i = m_model.FirstShown + cell - 1;
        if (i > m_model.entryCount())
            break;
        if (PanelHitTest::strictlyInside(QPoint(x, y), iconPosition(cell), PanelHitTest::IconSize)) {
            const QString title = m_model.entry(i).Title;
            TitleLabel->setText(title);
            TitleLabel->adjustSize();
            TitleLabel->move(Picture1->mapTo(this, QPoint(x + 8, y + 8)));
            // A blank has no title to show.
            TitleLabel->setVisible(!title.isEmpty());
            TitleLabel->raise();
            return;
        }
        TitleLabel->hide();
    }
}

void RancherForm::beginPanelDrag()
{
    if (runPanelDrag) {
        runPanelDrag();
        return;
    }
    auto *drag = new QDrag(Picture1);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/x-zuno-entry"), QByteArray::number(DragSource));
    drag->setMimeData(data);
    drag->setPixmap(LauncherPictures::Image2());
    drag->setHotSpot(QPoint(16, 16));
    drag->exec(Qt::MoveAction);
}

void RancherForm::Picture1_MouseUp(int button, int, int x, int y)
{
    if (!LaunchLock)
        restartIdleTimer();
    if (PressedCell != 0 && PressedEntry <= m_model.entryCount()) {
        drawCellNormal(PressedCell, PressedEntry, true);
        PressedCell = 0;
    }
    HitCell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    if (HitCell > 0 && m_panelMousePointer == CarryPointer) {
        finishCarriedMove();
    } else if (m_model.SingleClickLaunch && button == LeftButton) {
        startEntryAt(x, y);
    }
    if (DoubleClickArmed) {
        DoubleClickArmed = false;
        m_model.SingleClickLaunch = false;
    }
}

void RancherForm::startEntryAt(int x, int y)
{
    for (int cell = 1; cell <= LastCell; ++cell) {
        const int i = m_model.FirstShown + cell - 1;
        if (i > m_model.entryCount())
            return;
        if (!PanelHitTest::strictlyInside(QPoint(x, y), facePosition(cell), PanelHitTest::CellSize))
            continue;
        EntryStarter starter(m_platform, m_programFolder);
        const StartOutcome outcome = starter.startEntry(m_model.entry(i), LaunchLock, m_model.settings);
        if (outcome == StartOutcome::Started) {
            // No second start for 2 seconds; the next tick releases the lock.
            LaunchLock = true;
            setTimer1Enabled(false);
            setTimer1Interval(2000);
            setTimer1Enabled(true);
        }
        return;
    }
}

void RancherForm::Picture1_DblClick()
{
    if (!m_model.SingleClickLaunch) {
        DoubleClickArmed = true;
        m_model.SingleClickLaunch = true;
    }
}

// --- Moving entries ------------------------------------------------------------------------------------

void RancherForm::Picture1_DragDrop(QWidget *source, int x, int y)
{
    setTimer1Enabled(false);
    setTimer1Interval(0);
    auto *panel = dynamic_cast<PanelPicture *>(source);
    if (!panel || panel->Tag != QLatin1String("IconMove")) {
        restartIdleTimer();
        return;
    }
    MoveMode = true;
    InsertMode = false;
    const int cell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    if (cell > 0) {
        HitCell = m_model.FirstShown + cell - 1;
        if (m_model.hasEntry(HitCell) && !m_model.entry(HitCell).Title.isEmpty()) {
            const MsgAnswer answer =
                m_platform.messageBox(exchangeOrInsertText(QStringLiteral("入れ替えてもよろしいですか？")),
                                      MsgStyle::YesNo | MsgStyle::Question);
            if (answer == MsgAnswer::No)
                InsertMode = true;
        }
        RancherRecord_Click();
    } else if (cell == 0) {
        setPanelMousePointer(CarryPointer);
    } else {
        // Dropped on the border outside the grid: nothing moves.
        MoveMode = false;
        restartIdleTimer();
    }
}

void RancherForm::finishCarriedMove()
{
    setPanelMousePointer(0);
    HitCell = m_model.FirstShown + HitCell - 1;
    if (m_model.hasEntry(HitCell) && !m_model.entry(HitCell).Title.isEmpty()) {
        const MsgAnswer answer =
            m_platform.messageBox(exchangeOrInsertText(QStringLiteral("うわがきしてもよろしいですか？")),
                                  MsgStyle::YesNo | MsgStyle::Question);
        if (answer == MsgAnswer::No)
            InsertMode = true;
    }
    RancherRecord_Click();
}

// --- Drops from other programs ---------------------------------------------------------------------------

void RancherForm::Picture1_OLEDragOver(const QMimeData *, int &, int, int, int, int, int state)
{
    Form_OLEDragOver();
    if (state == DragEnter) {
        SoundPlay(m_programFolder + QStringLiteral("/Drag.Wav"));
        setTimer1Enabled(false);
    } else if (state == DragLeave) {
        setTimer1Enabled(true);
        setTimer1Interval(m_model.ShrinkDelay);
    }
}

void RancherForm::Picture1_OLEDragDrop(const QMimeData *data, int &, int, int, int x, int y)
{
    const QStringList files = droppedFiles(data);
    const int cell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    if (files.isEmpty() || cell <= 0) {
        // Nothing to do here; the idle timer stopped when the drag entered.
        restartIdleTimer();
        return;
    }
    if (isProgramFile(files.first()))
        registerDroppedProgram(files.first(), cell);
    else
        openDroppedDocuments(files, x, y);
}

void RancherForm::openDroppedDocuments(const QStringList &files, int x, int y)
{
    for (int cell = 1; cell <= LastCell; ++cell) {
        const int i = m_model.FirstShown + cell - 1;
        if (i > m_model.entryCount())
            break;
        const RancherEntry &entry = m_model.entry(i);
        if (entry.AppliFolder.isEmpty() ||
            !PanelHitTest::strictlyInside(QPoint(x, y), iconPosition(cell), PanelHitTest::IconSize))
            continue;
        EntryStarter(m_platform, m_programFolder).openDocuments(entry, files);
        break;
    }
    setTimer1Interval(m_model.ShrinkDelay);
    setTimer1Enabled(true);
}

} // namespace zuno

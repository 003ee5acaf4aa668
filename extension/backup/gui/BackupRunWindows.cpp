/*
 * Connects a backup or restore run to the windows around it. The run asks this view for its flags,
 * messages, progress and overwrite answers, and each call goes to the backup window, the palette's
 * platform, a Form4 made when first needed, or the palette's CpMvMsgForm. The event timer starts
 * at construction and restarts each time events are let run, so keepResponsive measures from the
 * last time pending events ran.
 */
#include "extension/backup/gui/BackupRunWindows.h"

#include "extension/backup/gui/BackUpForm.h"
#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/gui/Form4.h"
#include "extension/tools/gui/CpMvMsgForm.h"

#include <QCoreApplication>

namespace zuno
{

BackupRunWindows::BackupRunWindows(BackUpForm &form) : m_form(form), m_palette(form.m_palette)
{
    m_sinceEvents.start();
}

BackupRunWindows::~BackupRunWindows() = default;

BackupRunFlags BackupRunWindows::flags()
{
    CpMvMsgForm &confirm = CpMvMsgForm::of(m_palette);
    return {m_form.ConfirmOverwrite, confirm.OverwriteAnswer, confirm.CopyCancelled, m_palette.AbortRequested};
}

void BackupRunWindows::minimiseWindow()
{
    m_form.minimise();
}

void BackupRunWindows::restoreWindow()
{
    m_form.restore();
}

MsgAnswer BackupRunWindows::messageBox(const QString &text, MsgStyle style)
{
    return m_palette.platform().messageBox(text, style);
}

void BackupRunWindows::showProgress()
{
    // A second showProgress reuses the Form4 already made and only shows it again, without
    // blocking, instead of creating another.
    if (m_progress) {
        m_progress->showWithoutBlocking();
        return;
    }
    // Where the other long runs show it: centred on the screen.
    m_progress = std::make_unique<Form4>(m_palette);
    m_progress->showAtTwips(m_palette.ScreenCenterX - Form4::WidthTwips / 2,
                            m_palette.ScreenCenterY - Form4::HeightTwips / 2);
}

void BackupRunWindows::setProgress(const QString &caption, const QString &fileName)
{
    if (!m_progress)
        return;
    m_progress->setCaption(caption);
    m_progress->setFileText(fileName);
}

void BackupRunWindows::unloadProgress()
{
    if (m_progress)
        m_progress->unload();
    // The window is dropped after it is unloaded, so setProgress does nothing until the next
    // showProgress makes a fresh Form4.
    m_progress.reset();
}

void BackupRunWindows::letEventsRun()
{
    Form4::pumpEvents();
    m_sinceEvents.restart();
}

void BackupRunWindows::keepResponsive()
{
    // Calls less than 50 ms after the last pump return at once: after 30 ms nothing happens, while
    // after 60 ms pending events run and the timer restarts.
    if (m_sinceEvents.elapsed() < ResponsiveIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sinceEvents.restart();
}

void BackupRunWindows::confirmOverwrite(const OverwriteQuestion &question)
{
    CpMvMsgForm &confirm = CpMvMsgForm::of(m_palette);
    confirm.showFiles({question.sourceName, question.sourceDate, question.sourceSize},
                      {question.destName, question.destDate, question.destSize});
    // The answer lands in the confirmation window's fields, which flags() reads on its next call.
    confirm.ask(m_palette.platform());
}

} // namespace zuno

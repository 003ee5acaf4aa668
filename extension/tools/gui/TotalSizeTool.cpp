/*
 * Runs the total-size button. It probes the cluster size of the first dropped item, shows Form7
 * while TotalSizeCalc walks the items, and then reports the byte total and the disk space taken in
 * clusters. It is also the calculator's observer. Each folder walk shows a Form4 progress window
 * with its caption swapped for the walk. File and folder names appear at most once per
 * ProgressIntervalMs. Each shown update pumps events, so the palette's cancel flag can be set and
 * seen in the middle of a walk.
 */
#include "extension/tools/gui/TotalSizeTool.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/gui/Form4.h"
#include "extension/tools/core/SizeText.h"
#include "extension/tools/gui/Form7.h"
#include "platform/Platform.h"

#include <QFile>

#include <cmath>

namespace zuno
{

// m_calc reports to this object through the observer methods defined below.
TotalSizeTool::TotalSizeTool(ExpandForm &palette) : PaletteTool(palette), m_calc(*this) {}

TotalSizeTool::~TotalSizeTool()
{
    delete m_form4;
    delete m_form7;
}

void TotalSizeTool::drop(PaletteButton button, const QStringList &paths)
{
    if (button == PaletteButton::FFVolume)
        FFVolume_OLEDragDrop(paths);
}

void TotalSizeTool::FFVolume_OLEDragDrop(const QStringList &paths)
{
    // The palette's buttons stay live while a calculation lets events run; a second drop here waits
    // for none and is not taken, as the tables of the running walk are in use.
    if (paths.isEmpty() || m_running)
        return;
    m_running = true;
    palette().stopIdleTimer();
    palette().SoundPlay(palette().programFile(QStringLiteral("kinou.wav")));
    // One cluster size for every item: that of the leading item's file system.
    const std::optional<qint64> clusterSize = clusterSizeProbe(paths.first());
    // If the first item's file system gives no cluster size, only a message is shown, and the
    // timer and the running flag are restored.
    if (!clusterSize) {
        palette().platform().messageBox(paths.first() + QChar(13) + NoClusterSizeMessage, MsgStyle::Critical,
                                        TotalSizeTitle);
        palette().rearmIdleTimer();
        m_running = false;
        return;
    }
    m_calc.ClusterSize = *clusterSize;
    const qint64 total = CalcTotalSize(paths);
    m_lastTotal = total;
    // Disk space is clusters times cluster size. For example, 3 clusters of 4096 bytes give 12288,
    // however few bytes the files hold.
    const qint64 disk = m_calc.ClusterSize * m_calc.ClusterCount;
    palette().platform().messageBox(totalSizeMessage(total, disk), MsgStyle::Ok, TotalSizeTitle);
    palette().rearmIdleTimer();
    m_running = false;
}

qint64 TotalSizeTool::CalcTotalSize(const QStringList &items)
{
    const double tx = palette().platform().twipsPerPixelX();
    const double ty = palette().platform().twipsPerPixelY();
    // Form7 is made on first use, with the palette as its parent.
    if (!m_form7)
        m_form7 = new Form7(&palette());
    m_form7->move(static_cast<int>(std::lround((palette().ScreenCenterX - 2850) / tx)),
                  static_cast<int>(std::lround((palette().ScreenCenterY - 952) / ty)));
    m_form7->show();
    // Events are pumped once so the notice paints before the walk keeps the thread busy.
    Form4::pumpEvents();
    // Invalidated so that the first progress update of the run is shown at once.
    m_sinceProgress.invalidate();
    m_progressUpdates = 0;

    const qint64 total = m_calc.CalcTotalSize(items);

    delete m_form7;
    if (m_form4) {
        m_form4->unload();
        delete m_form4;
    }
    // Cleared after the run, so a cancel during it does not carry into the next drop.
    palette().AbortRequested = false;
    return total;
}

Form4 &TotalSizeTool::form4()
{
    if (!m_form4)
        m_form4 = new Form4(palette());
    return *m_form4;
}

bool TotalSizeTool::progressDue()
{
    // Calls are dropped until ProgressIntervalMs has passed since the last shown update. For
    // example, with an interval of 200 ms, calls at 0, 50 and 210 ms show the first and the third.
    if (m_sinceProgress.isValid() && m_sinceProgress.elapsed() < ProgressIntervalMs)
        return false;
    m_sinceProgress.start();
    ++m_progressUpdates;
    return true;
}

void TotalSizeTool::walkStarted()
{
    Form4 &progress = form4();
    progress.showAtTwips(palette().ScreenCenterX - 3345, palette().ScreenCenterY - 690);
    // The caption from before the walk is kept so walkFinished can put it back.
    m_rememberedCaption = progress.caption();
    progress.setCaption(WalkCaption);
    Form4::pumpEvents();
}

void TotalSizeTool::walkFinished()
{
    form4().setCaption(m_rememberedCaption);
    m_sinceProgress.invalidate(); // the first file measured is shown at once
}

void TotalSizeTool::folderFound(const QString &parent)
{
    if (!progressDue())
        return;
    form4().setFileText(parent);
    Form4::pumpEvents();
}

void TotalSizeTool::fileReached(const QString &folder, const char *name)
{
    if (!progressDue())
        return;
    // The native name is decoded and joined with exactly one slash. For example, folder "/" and
    // name "a" give "/a", while folder "/home" gives "/home/a".
    const QString path = folder.endsWith(QLatin1Char('/')) ? folder + QFile::decodeName(name)
                                                           : folder + QLatin1Char('/') + QFile::decodeName(name);
    form4().setFileText(path);
    Form4::pumpEvents();
}

bool TotalSizeTool::abortRequested()
{
    return palette().AbortRequested;
}

void TotalSizeTool::clearAbortRequest()
{
    palette().AbortRequested = false;
}

} // namespace zuno

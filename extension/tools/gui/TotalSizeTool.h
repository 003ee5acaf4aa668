#pragma once
// The total-size button: the dropped files and folders are summed (folders through all their
// subfolders) with the notice Form7 and the progress window Form4 up, and the total and the disk
// space they take are reported. Form4's cancel stops the walk after the current file and the
// partial totals are reported.

#include "extension/palette/gui/PaletteTool.h"
#include "extension/protect/gui/Form4.h"
#include "extension/tools/core/TotalSizeCalc.h"
#include "extension/tools/gui/Form7.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace zuno
{

class TotalSizeTool : public PaletteTool, private TotalSizeObserver
{
  public:
    inline static const QString WalkCaption = QStringLiteral("配下ディレクトリ検索中!!");
    inline static const QString NoClusterSizeMessage =
        QStringLiteral("ディスクのクラスタサイズが取得できないため、容量を計算できません");
    // Progress is shown and pending events run at most this often (milliseconds).
    static constexpr int ProgressIntervalMs = 200;

    explicit TotalSizeTool(ExpandForm &palette);
    ~TotalSizeTool() override;

    void drop(PaletteButton button, const QStringList &paths) override;
    void FFVolume_OLEDragDrop(const QStringList &paths);

    // Reads the cluster size of a path's file system (tests put a failing one here).
    std::function<std::optional<qint64>(const QString &)> clusterSizeProbe = &TotalSizeCalc::clusterSizeOf;

    // The last calculation's figures (for the message and tests).
    qint64 lastTotal() const { return m_lastTotal; }
    const TotalSizeCalc &calc() const { return m_calc; }
    // How often the progress window was brought up to date during the last calculation.
    int progressUpdates() const { return m_progressUpdates; }
    // The progress window while a calculation runs (nullptr otherwise).
    Form4 *progressWindow() const { return m_form4; }

  private:
    qint64 CalcTotalSize(const QStringList &items);
    Form4 &form4();

    // TotalSizeObserver
    void walkStarted() override;
    void walkFinished() override;
    void folderFound(const QString &parent) override;
    void fileReached(const QString &folder, const char *name) override;
    bool abortRequested() override;
    void clearAbortRequest() override;

    bool progressDue();

    TotalSizeCalc m_calc;
    QPointer<Form4> m_form4;
    QPointer<Form7> m_form7;
    QString m_rememberedCaption;
    QElapsedTimer m_sinceProgress;
    qint64 m_lastTotal = 0;
    bool m_running = false;
    int m_progressUpdates = 0;
};

} // namespace zuno

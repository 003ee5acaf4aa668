#pragma once
// The backup run (copy every entry of a set into its destination folder) and the restore run (copy
// the selected entries back to where they came from), with their per-file overwrite confirmation,
// progress and failure questions, in the order the user sees them.
//
// Paths are joined with "/" as given; nothing is normalised. The destination folder is never
// created: when it is gone every copy fails and says so.

#include "extension/backup/core/BackupRunView.h"
#include "extension/backup/core/BackupSet.h"
#include "extension/backup/core/FileCopy.h"

#include <QStringList>

#include <functional>

namespace zuno
{

class BackupRunner
{
  public:
    inline static const QString InsufficientMessage = QStringLiteral("選択が不十分です。");
    inline static const QString NothingSelectedMessage = QStringLiteral("復元するファイルを選択してください！！");
    inline static const QString ConfirmQuestion = QStringLiteral("ﾌｧｲﾙ、ﾌｫﾙﾀﾞの上書き確認をしますか？");
    inline static const QString DeletedSuffix = QStringLiteral("：このフォルダは削除されています。");
    inline static const QString CannotCopyLine = QStringLiteral("  このファイルはコピーできません。");
    inline static const QString StopAfterFailureLine = QStringLiteral("バックアップに失敗しました作業を中断しますか？");
    inline static const QString TreeFailureLines =
        QStringLiteral("コピーに失敗しました．") + QLatin1Char('\r') + QStringLiteral("このまま作業を続けますか？");

    BackupRunner(BackupRunView &view, BackupRunFlags flags) : m_view(view), m_flags(flags) {}

    // Command5: every entry of `entries` into `destination`. The list is read again after each entry.
    void backupRun(const QString &destination, const QList<BackupEntry> &entries);
    // Fukugen: the selected entries back from `destination` to their own paths.
    void restoreRun(const QString &destination, const QList<BackupEntry> &entries,
                    const std::function<bool(qsizetype)> &isSelected);

    // One file, confirming an overwrite when asked to; may set AbortRequested.
    void CopyOneFile(const QString &source, const QString &destination);
    // The tree TreeSource, as TreeName below `base` (which ends with "/"); may set AbortRequested.
    void CopyFolderTree(const QString &base);
    // Fills DirFullPaths / DirRelPaths breadth first from TreeSource / TreeName (parents before
    // their children) and returns the number of folders, the top one included.
    int GGetSubDirPath();

    QString TreeSource;
    QString TreeName;
    // Names found in the tree keep their bytes (FsPath), whatever their encoding.
    QList<FileCopy::FsPath> DirFullPaths;
    QList<FileCopy::FsPath> DirRelPaths;

    // The last path component: what follows the last "/".
    static QString lastComponent(const QString &path);

  private:
    enum class Decision { Copy, Keep, StopAll };
    // The confirmation steps shared by single files and trees.
    Decision confirm(const FileCopy::FsPath &source, const FileCopy::FsPath &destination);
    // A run refused before it started: the reason in a box while the window is minimised.
    void refuse(const QString &text, MsgStyle style);
    // Minimise, ask whether to confirm overwrites, set the answers from the reply.
    void askConfirmation();
    // The copy's cancel check: a cancel served while the copy runs abandons it; one served before it
    // started (after a confirmation) lets it finish.
    std::function<bool()> cancelCheck();

    BackupRunView &m_view;
    BackupRunFlags m_flags;
};

} // namespace zuno

/*
 * Runs a backup or a restore over a list of entries, sending each file to CopyOneFile and each
 * folder to CopyFolderTree, which first walks the tree with GGetSubDirPath into DirFullPaths and
 * DirRelPaths. Both copy paths use confirm for the overwrite decision and cancelCheck for
 * cancelling while a file is copied. The shared flags carry state between these steps:
 * askConfirmation sets ConfirmOverwrite and OverwriteAnswer once per run, and AbortRequested is
 * cleared before each entry and checked after it to end the run. Every started run ends by
 * unloading the progress window and restoring the main window.
 */
#include "extension/backup/core/BackupRunner.h"

#include "extension/backup/core/FileCopy.h"

namespace zuno
{

using namespace OverwriteAnswers;

QString BackupRunner::lastComponent(const QString &path)
{
    // "/a/b" gives "b"; with no "/" lastIndexOf gives -1, so the whole path is kept; a path ending
    // in "/" gives an empty text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

void BackupRunner::askConfirmation()
{
    // The window stays minimised through the run that follows; backupRun and restoreRun restore it
    // at their end.
    m_view.minimiseWindow();
    if (m_view.messageBox(ConfirmQuestion, MsgStyle::YesNo | MsgStyle::Question) == MsgAnswer::Yes) {
        m_flags.ConfirmOverwrite = true;
        // Not "copy without asking": a 6 left by an earlier run without confirmation must not let
        // this run overwrite files unasked.
        m_flags.OverwriteAnswer = StopAll;
    } else {
        m_flags.ConfirmOverwrite = false;
        m_flags.OverwriteAnswer = CopyWithoutAsking;
    }
    // Cleared so that the check in confirm only reacts to a cancel made during this run.
    m_flags.CopyCancelled = false;
}

void BackupRunner::refuse(const QString &text, MsgStyle style)
{
    m_view.minimiseWindow();
    m_view.messageBox(text, style);
    m_view.restoreWindow();
}

void BackupRunner::backupRun(const QString &destination, const QList<BackupEntry> &entries)
{
    // Checked before anything is shown, so a refused run asks no confirmation question.
    if (destination.isEmpty() || entries.isEmpty()) {
        refuse(InsufficientMessage, MsgStyle::Ok);
        return;
    }
    askConfirmation();
    m_view.showProgress();
    m_view.letEventsRun();
    const QString caption = QStringLiteral("バックアップ中 ( ->") + destination + QLatin1Char(')');
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString path = entries.at(i).path;
        const std::optional<int> attrs = FileCopy::attributes(path);
        // A missing entry is reported and skipped; the run goes on with the next one.
        if (!attrs) {
            m_view.messageBox(path + DeletedSuffix, MsgStyle::Critical);
            continue;
        }
        m_view.setProgress(caption, path);
        m_view.letEventsRun();
        // Example: folder "/home/u/docs" with destination "/mnt/b" is copied as the tree
        // "/mnt/b/docs"; a file "/home/u/a.txt" goes to "/mnt/b/a.txt".
        if (FileCopy::isFolder(attrs)) {
            TreeSource = path;
            TreeName = lastComponent(path);
            // Cleared per entry, so only an abort during this entry ends the run.
            m_flags.AbortRequested = false;
            CopyFolderTree(destination + QLatin1Char('/'));
        } else {
            m_flags.AbortRequested = false;
            CopyOneFile(path, destination + QLatin1Char('/') + lastComponent(path));
        }
        if (m_flags.AbortRequested)
            break;
    }
    m_view.unloadProgress();
    m_view.restoreWindow();
}

void BackupRunner::restoreRun(const QString &destination, const QList<BackupEntry> &entries,
                              const std::function<bool(qsizetype)> &isSelected)
{
    bool anySelected = false;
    // Stops at the first selected entry; isSelected is asked again for each entry in the copy
    // loop.
    for (qsizetype i = 0; i < entries.size() && !anySelected; ++i)
        anySelected = isSelected(i);
    if (!anySelected) {
        refuse(NothingSelectedMessage, MsgStyle::Critical);
        return;
    }
    // Without a destination the copies would be looked for at the root ("/" + name) and whatever
    // lies there would replace the entries: refused as an insufficient selection, as for a backup.
    if (destination.isEmpty()) {
        refuse(InsufficientMessage, MsgStyle::Ok);
        return;
    }
    askConfirmation();
    m_view.showProgress();
    m_view.letEventsRun();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!isSelected(i))
            continue;
        const BackupEntry entry = entries.at(i);
        const QString name = lastComponent(entry.path);
        if (entry.kind == BackupKind::Folder) {
            // The parent keeps its trailing "/", as CopyFolderTree needs for its base:
            // "/home/u/docs" restored from "/mnt/b" reads "/mnt/b/docs" and writes the tree below
            // "/home/u/", as "/home/u/docs".
            const QString parent = entry.path.left(entry.path.lastIndexOf(QLatin1Char('/')) + 1);
            TreeSource = destination + QLatin1Char('/') + name;
            m_view.setProgress(QStringLiteral("復元中 ( -> ") + parent + name + QStringLiteral(" )"), name);
            m_view.letEventsRun();
            TreeName = name;
            m_flags.AbortRequested = false;
            CopyFolderTree(parent);
        } else {
            m_view.setProgress(QStringLiteral("復元中 ( ->") + destination + QLatin1Char(')'), entry.path);
            m_view.letEventsRun();
            m_flags.AbortRequested = false;
            // The reverse of a backup: from the file's name in the destination back to the entry's
            // own path.
            CopyOneFile(destination + QLatin1Char('/') + name, entry.path);
        }
        if (m_flags.AbortRequested)
            break;
    }
    m_view.unloadProgress();
    m_view.restoreWindow();
}

BackupRunner::Decision BackupRunner::confirm(const FileCopy::FsPath &source, const FileCopy::FsPath &destination)
{
    // With confirmation turned off every copy goes ahead without looking at the destination.
    if (!m_flags.ConfirmOverwrite) {
        m_flags.OverwriteAnswer = Overwrite;
    } else if (const std::optional<FileCopy::Facts> dest = FileCopy::facts(destination.bytes); !dest) {
        m_flags.OverwriteAnswer = Overwrite; // nothing there to overwrite
    } else if (m_flags.OverwriteAnswer != CopyWithoutAsking) {
        if (const std::optional<FileCopy::Facts> src = FileCopy::facts(source.bytes); !src) {
            m_flags.OverwriteAnswer = Overwrite; // the copy itself will fail and say so
        } else {
            // The answer is read from OverwriteAnswer and CopyCancelled after events have run.
            m_view.confirmOverwrite({source.text, FileCopy::dateTimeText(src->modified), QString::number(src->size),
                                     destination.text, FileCopy::dateTimeText(dest->modified),
                                     QString::number(dest->size)});
            m_view.letEventsRun();
            if (m_flags.CopyCancelled) {
                m_flags.AbortRequested = true;
                return Decision::StopAll;
            }
        }
    }
    // Any answer other than Overwrite or CopyWithoutAsking keeps the existing destination and goes
    // on with the next file.
    if (m_flags.OverwriteAnswer != Overwrite && m_flags.OverwriteAnswer != CopyWithoutAsking)
        return Decision::Keep;
    return Decision::Copy;
}

std::function<bool()> BackupRunner::cancelCheck()
{
    // requestedBefore is taken when the check is made, before the copy starts. Example: false
    // then, and a cancel served mid-copy sets AbortRequested, so the check returns false and the
    // copy is abandoned; if it was already true, it returns true to the end.
    return [this, requestedBefore = m_flags.AbortRequested] {
        // Events are let through between blocks, which is how a cancel can be served during a
        // copy.
        m_view.keepResponsive();
        return requestedBefore || !m_flags.AbortRequested;
    };
}

void BackupRunner::CopyOneFile(const QString &sourceText, const QString &destinationText)
{
    const FileCopy::FsPath source = FileCopy::FsPath::of(sourceText);
    const FileCopy::FsPath destination = FileCopy::FsPath::of(destinationText);
    // Keep and StopAll both leave the destination untouched; StopAll has already set
    // AbortRequested.
    if (confirm(source, destination) != Decision::Copy)
        return;
    // A read-only destination is made writable so that it can be replaced.
    const FileCopy::SavedAttributes saved = FileCopy::clearAttributes(destination.bytes);
    switch (FileCopy::copyFile(source.bytes, destination.bytes, FileCopy::Links::Follow, cancelCheck())) {
    case FileCopy::CopyResult::Copied:
        // No putBack after success: the copy carries the source's permission bits.
        return;
    case FileCopy::CopyResult::Cancelled:
        FileCopy::putBack(destination.bytes, saved);
        return;
    case FileCopy::CopyResult::Failed:
        break;
    }
    // putBack fails when there was no destination mode to remember or the destination is gone;
    // then a separate box says the file cannot be copied before the stop question.
    if (!FileCopy::putBack(destination.bytes, saved))
        m_view.messageBox(sourceText + QLatin1Char('\r') + CannotCopyLine, MsgStyle::Ok);
    const QString question =
        sourceText + QStringLiteral(" -> ") + destinationText + QLatin1Char('\r') + StopAfterFailureLine;
    // Ok means stop: AbortRequested makes the run loop break after this entry.
    if (m_view.messageBox(question, MsgStyle::OkCancel | MsgStyle::Question) == MsgAnswer::Ok)
        m_flags.AbortRequested = true;
}

int BackupRunner::GGetSubDirPath()
{
    // Both lists restart with the top folder at index 0, so one index names the same folder in
    // each.
    DirFullPaths = {FileCopy::FsPath::of(TreeSource)};
    DirRelPaths = {FileCopy::FsPath::of(TreeName)};
    // size() is read on each pass, so folders appended below are visited too. Example: docs
    // holding x, x holding y gives docs, docs/x, docs/x/y and returns 3.
    for (qsizetype k = 0; k < DirFullPaths.size(); ++k) {
        const FileCopy::FsPath full = DirFullPaths.at(k);
        const FileCopy::FsPath rel = DirRelPaths.at(k);
        const std::optional<QList<FileCopy::FolderItem>> items = FileCopy::listFolder(full.bytes);
        // An unreadable folder stays in the lists, so its folder is still made in the copy, but
        // nothing below it is.
        if (!items)
            continue;
        for (const FileCopy::FolderItem &item : *items) {
            if (!item.isFolder)
                continue;
            DirFullPaths.append(full.child(item.name));
            DirRelPaths.append(rel.child(item.name));
        }
    }
    return static_cast<int>(DirFullPaths.size());
}

void BackupRunner::CopyFolderTree(const QString &baseText)
{
    const FileCopy::FsPath base = FileCopy::FsPath::of(baseText);
    const int count = GGetSubDirPath();
    m_view.showProgress();
    m_view.letEventsRun();
    for (int k = 0; k < count; ++k) {
        // base ends with "/", so "/mnt/b/" + "docs/x" gives "/mnt/b/docs/x"; parents come before
        // children, so each parent is made first.
        const FileCopy::FsPath folder = base + DirRelPaths.at(k);
        FileCopy::makeFolder(folder.bytes); // an existing folder is fine
        const std::optional<QList<FileCopy::FolderItem>> items = FileCopy::listFolder(DirFullPaths.at(k).bytes);
        if (!items)
            continue;
        for (const FileCopy::FolderItem &item : *items) {
            if (item.isFolder)
                continue;
            // A cancel served during the tree stops it before the next file.
            if (m_flags.AbortRequested)
                return;
            const FileCopy::FsPath source = DirFullPaths.at(k).child(item.name);
            const FileCopy::FsPath destination = folder.child(item.name);
            const Decision decision = confirm(source, destination);
            if (decision == Decision::StopAll)
                return;
            if (decision == Decision::Keep)
                continue;
            const FileCopy::SavedAttributes saved = FileCopy::clearAttributes(destination.bytes);
            const FileCopy::CopyResult result =
                FileCopy::copyFile(source.bytes, destination.bytes, FileCopy::Links::CopyAsLink, cancelCheck());
            if (result == FileCopy::CopyResult::Copied)
                continue;
            // Done for both failure and cancel, so the destination's former mode is put back
            // either way.
            FileCopy::putBack(destination.bytes, saved);
            if (result == FileCopy::CopyResult::Cancelled)
                return;
            const QString question =
                source.text + QStringLiteral(" -> ") + destination.text + QLatin1Char('\r') + TreeFailureLines;
            // Any answer but Ok stops the tree and, through AbortRequested, the whole run.
            if (m_view.messageBox(question, MsgStyle::OkCancel | MsgStyle::Question) != MsgAnswer::Ok) {
                m_flags.AbortRequested = true;
                return;
            }
        }
    }
}

} // namespace zuno

/*
 * Splits a dropped file into a numbered set of pieces through the library. processDrop checks the
 * file, records it in SplitSourcePath and opens FileSeparateForm modally; the form's next step
 * calls RunSplit with the chosen base while the form is still open. RunSplit checks free space and
 * the set's names, installs the restore program, runs FileSeparateGo on a worker thread with the
 * palette and the form disabled, and reports. writeInformationFile then puts the information file
 * on the first disk. Each step that gives up either unloads the form or leaves it open for another
 * try.
 */
#include "extension/protect/gui/SplitTool.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/core/AngoDecision.h"
#include "extension/protect/core/FileFacts.h"
#include "extension/protect/core/KorvalLibrary.h"
#include "extension/protect/core/SplitPlan.h"
#include "extension/protect/core/SplitSetFiles.h"
#include "extension/protect/core/SplitTexts.h"
#include "extension/protect/gui/FileSeparateForm.h"
#include "extension/protect/gui/Form4.h"
#include "extension/protect/gui/LibraryCall.h"
#include "platform/Platform.h"

#include <cmath>

namespace zuno
{

SplitTool::SplitTool(ExpandForm &palette) : KorvalTool(palette) {}

void SplitTool::drop(PaletteButton button, const QStringList &paths)
{
    if (button == PaletteButton::sepalate)
        sepalate_OLEDragDrop(paths);
}

void SplitTool::sepalate_OLEDragDrop(const QStringList &paths)
{
    takeDrop(paths);
}

void SplitTool::processDrop(const QString &path)
{
    Platform &platform = palette().platform();
    const std::optional<int> attributes = FileFacts::attributes(path);
    const std::optional<int64_t> size = FileFacts::length(path);
    // Folders are refused, and so is anything that is not a regular file (a pipe, a device).
    if (!attributes || !size || (*attributes & 31 & FileFacts::AttrDirectory) ||
        !(*attributes & FileFacts::AttrArchive)) {
        platform.messageBox(SplitTexts::FilesOnly, MsgStyle::Critical);
        return;
    }
    // A file smaller than one floppy is split only if the person answers Yes.
    if (*size < SplitPlan::OneFloppy &&
        platform.messageBox(SplitTexts::FitsOnOneFloppy, MsgStyle::YesNo) != MsgAnswer::Yes)
        return;
    if (!libraryReady())
        return;

    SplitSourcePath = path;
    // The callback captures the form declared in this statement; it runs only from the form's own
    // button during execDialog, when the form is complete.
    FileSeparateForm form(palette(), path, *size, [&](const QString &base) { RunSplit(form, base); });
    const double tx = platform.twipsPerPixelX();
    const double ty = platform.twipsPerPixelY();
    form.move(static_cast<int>(std::lround((palette().ScreenCenterX - 2775) / tx)),
              static_cast<int>(std::lround((palette().ScreenCenterY - 1418) / ty)));
    platform.execDialog(form);
    Form4::pumpEvents();
}

bool SplitTool::waitForFreeSpace(FileSeparateForm &form, const QString &base)
{
    Platform &platform = palette().platform();
    for (;;) {
        const std::optional<uint64_t> free = SplitSetFiles::probeFreeBytes(FileFacts::folderOf(base));
        // Free space that cannot be read means the drive is not ready: OK retries, and Cancel
        // gives up but keeps the form open.
        if (!free) {
            if (platform.messageBox(SplitTexts::DriveNotReady, MsgStyle::OkCancel) == MsgAnswer::Ok)
                continue;
            return false;
        }
        // Room for one piece is enough to go on. With SplitUnit 1 300 000 and 1 200 000 bytes
        // free, the person is asked; OK checks again, and anything else closes the form.
        if (*free >= static_cast<uint64_t>(form.SplitUnit))
            return true;
        if (platform.messageBox(SplitTexts::NotEnoughSpace, MsgStyle::OkCancel) != MsgAnswer::Ok) {
            form.unloadWindow();
            return false;
        }
    }
}

void SplitTool::RunSplit(FileSeparateForm &form, const QString &base)
{
    Platform &platform = palette().platform();
    Form4::pumpEvents();
    if (!waitForFreeSpace(form, base))
        return;

    const std::optional<int64_t> size = FileFacts::length(SplitSourcePath);
    // A size that cannot be read counts as zero bytes when the set's names are planned.
    const QStringList names = SplitPlan::setPaths(base, SplitPlan::diskCount(size.value_or(0), form.SplitUnit));
    for (const QString &name : names) {
        // A set name that is the source itself would overwrite it; the form stays open so another
        // base can be chosen.
        if (SplitSetFiles::sameFile(name, SplitSourcePath)) {
            platform.messageBox(name + QLatin1Char('\r') + SplitTexts::SetNameIsSource, MsgStyle::Critical);
            return;
        }
    }
    QStringList existing;
    for (const QString &name : names) {
        if (FileFacts::nameTaken(name))
            existing.append(name);
    }
    // All taken names go into one Yes/No question, and anything but Yes ends the split.
    if (!existing.isEmpty() && platform.messageBox(AngoDecision::replaceQuestion(existing),
                                                   MsgStyle::YesNo | MsgStyle::Question) != MsgAnswer::Yes) {
        form.unloadWindow();
        return;
    }

    // The restore program is copied next to the set before splitting; writeInformationFile later
    // looks for it to recognise disk 1.
    if (!SplitSetFiles::installRestoreProgram(palette().programFile(QStringLiteral("MENDO.OBJ")),
                                              SplitPlan::programPath(base))) {
        platform.messageBox(SplitTexts::ProgramNotCreated, MsgStyle::Ok);
        form.unloadWindow();
        return;
    }

    // The split runs on a worker thread; its disk prompts come back here as boxes.
    LibraryCall call(platform);
    KorvalLibrary &korval = library();
    const QString source = SplitSourcePath;
    const int32_t unit = form.SplitUnit;
    const std::optional<int32_t> result =
        call.run({&palette(), &form}, [&] { return korval.FileSeparateGo(source, base + QLatin1Char('.'), unit); });
    if (!result) {
        form.unloadWindow();
        return;
    }
    const SplitPlan::Report report = SplitPlan::separateReport(*result);
    platform.messageBox(report.text, report.style);
    // Results below 1 are failures; a positive result is passed on as the piece count.
    if (*result < 1) {
        form.unloadWindow();
        return;
    }
    writeInformationFile(form, base, *result);
}

void SplitTool::writeInformationFile(FileSeparateForm &form, const QString &base, int32_t pieceCount)
{
    Platform &platform = palette().platform();
    const QByteArray lines = SplitPlan::informationFile(
        FileFacts::fileNameOf(SplitSourcePath), pieceCount, FileFacts::length(SplitSourcePath).value_or(0),
        FileFacts::attributes(SplitSourcePath).value_or(FileFacts::AttrArchive),
        FileFacts::lastModified(SplitSourcePath).value_or(QDateTime::currentDateTime()), base);
    const QString notCreated = base + SplitTexts::InfoNotCreated;
    for (;;) {
        // Disk 1 is in the drive when the restore program written there can be seen.
        const bool firstDisk = FileFacts::length(SplitPlan::programPath(base)).has_value();
        const SplitSetFiles::WriteResult written = firstDisk
                                                       ? SplitSetFiles::writeWholeFile(SplitPlan::infoPath(base), lines)
                                                       : SplitSetFiles::WriteResult::CreateFailed;
        if (written == SplitSetFiles::WriteResult::Written) {
            form.unloadWindow();
            return;
        }
        if (written == SplitSetFiles::WriteResult::WriteFailed) {
            // A write that starts but fails is reported once, without a retry, and the form is
            // left open.
            platform.messageBox(notCreated, MsgStyle::Critical);
            return;
        }
        // OK after inserting disk 1 tries again. Cancel leads to a second question, where No goes
        // back to waiting and Yes reports the file as not created.
        if (platform.messageBox(SplitTexts::NotFirstDisk, MsgStyle::OkCancel | MsgStyle::Critical) == MsgAnswer::Ok)
            continue;
        if (platform.messageBox(SplitTexts::ReallyEnd, MsgStyle::YesNo | MsgStyle::Question) == MsgAnswer::No)
            continue;
        platform.messageBox(notCreated, MsgStyle::Critical);
        return;
    }
}

} // namespace zuno

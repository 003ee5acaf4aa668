/*
 * Turns a drop on the Ango button into either a protect run or a restore run. processDrop reads
 * the file's header and lets AngoDecision choose the mode. Each run checks that the library loads,
 * gets a password from Form5 through EnteredPassword and asks before replacing an existing target.
 * It then runs the library call on a worker thread through LibraryCall while a local Form4 shows
 * progress. A call that returns no result ends the run silently; any other result code is turned
 * into one report box.
 */
#include "extension/protect/gui/ProtectTool.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/core/AngoDecision.h"
#include "extension/protect/core/FileFacts.h"
#include "extension/protect/core/KorvalLibrary.h"
#include "extension/protect/core/ProtectTexts.h"
#include "extension/protect/gui/Form4.h"
#include "extension/protect/gui/Form5.h"
#include "extension/protect/gui/LibraryCall.h"
#include "platform/Platform.h"

#include <QFile>

#include <cmath>

namespace zuno
{

using namespace AngoDecision;

ProtectTool::ProtectTool(ExpandForm &palette) : KorvalTool(palette) {}

void ProtectTool::drop(PaletteButton button, const QStringList &paths)
{
    if (button == PaletteButton::Ango)
        Ango_OLEDragDrop(paths);
}

void ProtectTool::Ango_OLEDragDrop(const QStringList &paths)
{
    takeDrop(paths);
}

void ProtectTool::processDrop(const QString &droppedPath)
{
    Platform &platform = palette().platform();
    // An unreadable header stops everything before the library is touched.
    const std::optional<QByteArray> header = readHeader(droppedPath);
    if (!header) {
        platform.messageBox(ProtectTexts::LoadFailed, MsgStyle::Critical);
        return;
    }
    switch (decide(droppedPath, *header)) {
    case Mode::Protect:
        protect(droppedPath);
        break;
    case Mode::Restore:
        restore(droppedPath, *header);
        break;
    case Mode::Refuse:
        platform.messageBox(ProtectTexts::CannotProcess, MsgStyle::Critical);
        break;
    }
}

bool ProtectTool::askPassword()
{
    Platform &platform = palette().platform();
    Form5 form(EnteredPassword, platform, &palette());
    const double tx = platform.twipsPerPixelX();
    const double ty = platform.twipsPerPixelY();
    // Places the password window's top-left corner at fixed twip offsets from the palette's screen
    // centre.
    form.move(static_cast<int>(std::lround((palette().ScreenCenterX - 1042) / tx)),
              static_cast<int>(std::lround((palette().ScreenCenterY - 1072) / ty)));
    const int result = platform.execDialog(form);
    Form4::pumpEvents();
    // Only an accepted entry is a password; a window closed any other way gave up.
    if (result != QDialog::Accepted)
        EnteredPassword.clear();
    // EnteredPassword starts as empty or as the marker, and it is cleared on every give-up, so
    // non-empty here means a usable password.
    return !EnteredPassword.isEmpty();
}

bool ProtectTool::mayReplace(const QString &path)
{
    if (!FileFacts::nameTaken(path))
        return true;
    return palette().platform().messageBox(replaceQuestion({path}), MsgStyle::YesNo | MsgStyle::Question) ==
           MsgAnswer::Yes;
}

std::optional<int32_t> ProtectTool::callWithProgress(const QString &caption, const QString &fileText,
                                                     const std::function<std::optional<int32_t>(KorvalLibrary &)> &call)
{
    // A local, so the window lives exactly as long as the call and is destroyed on return.
    Form4 form4(palette());
    form4.showAtTwips(palette().ScreenCenterX - 3060, palette().ScreenCenterY - 1395);
    form4.setFileText(fileText);
    form4.setCaption(caption);
    // The library call cannot be interrupted.
    form4.setDedEndVisible(false);
    Form4::pumpEvents();
    if (beforeLibraryCall)
        beforeLibraryCall(form4);

    LibraryCall libraryCall(palette().platform());
    KorvalLibrary &korval = library();
    // The palette is disabled while the worker runs, so no second drop can start. The lambda
    // captures by reference, which holds because run() returns only after the worker has finished.
    const std::optional<int32_t> result = libraryCall.run({&palette()}, [&] { return call(korval); });
    // DedEnd is shown again before the unload, and a missing result from the worker is passed on
    // unchanged.
    form4.setDedEndVisible(true);
    form4.unload();
    return result;
}

void ProtectTool::protect(const QString &droppedPath)
{
    Platform &platform = palette().platform();
    if (!libraryReady())
        return;
    const std::optional<int64_t> size = FileFacts::length(droppedPath);
    // A size that cannot be read passes this check and yields an empty size field below.
    if (size && *size > LargestProtectable) {
        platform.messageBox(ProtectTexts::TooLarge, MsgStyle::Critical);
        return;
    }

    // An empty start puts Form5 in its ask-twice mode.
    EnteredPassword.clear();
    if (!askPassword())
        return;

    const ProtectNames names = protectNames(droppedPath);
    const std::optional<int> attributes = FileFacts::attributes(droppedPath);
    const QString attributesText = attributes ? numberField(*attributes) : QString();
    const QString sizeText = size ? numberField(*size) : QString();
    if (platform.messageBox(confirmationText(droppedPath, names, attributesText, sizeText), MsgStyle::OkCancel) !=
        MsgAnswer::Ok)
        return;
    if (!mayReplace(names.protectedPath))
        return;

    // The worker reads this copy, not the member, while the UI thread keeps serving events.
    const QString password = EnteredPassword;
    const std::optional<int32_t> result =
        callWithProgress(protectingCaption(droppedPath, names.protectedPath), protectingFileText(droppedPath),
                         [&](KorvalLibrary &korval) {
                             return korval.AngoGo(droppedPath, names.protectedPath, names.extensionText, attributesText,
                                                  sizeText, password);
                         });
    if (!result)
        return;
    const Report report = angoReport(*result, droppedPath, names.protectedPath);
    platform.messageBox(report.text, report.style, report.title);
}

void ProtectTool::restore(const QString &droppedPath, const QByteArray &header)
{
    Platform &platform = palette().platform();
    if (!libraryReady())
        return;
    // The marker puts Form5 in its ask-once mode.
    EnteredPassword = Form5::RestoreMarker;
    if (!askPassword())
        return;
    // When no restored name can be worked out from the header, no replace question is asked before
    // the call.
    if (const std::optional<QString> restored = restoredPath(droppedPath, header); restored && !mayReplace(*restored))
        return;

    const QString password = EnteredPassword;
    const std::optional<int32_t> result =
        callWithProgress(ProtectTexts::RestoringCaption, restoringFileText(droppedPath),
                         [&](KorvalLibrary &korval) { return korval.UnAngoGo(droppedPath, password); });
    if (!result)
        return;
    const Report report = unAngoReport(*result);
    // Some result codes are not shown at all; the run then ends without a box.
    if (!report.show)
        return;
    const MsgAnswer answer = platform.messageBox(report.text, report.style, report.title);
    // The protected file is deleted only after a success (code 0) and OK in the report box, and
    // its read-only mark is cleared first.
    if (*result == 0 && answer == MsgAnswer::Ok) {
        // Failures here are not reported, as with every step after the header was read.
        FileFacts::clearReadOnly(droppedPath);
        QFile::remove(droppedPath);
    }
}

} // namespace zuno

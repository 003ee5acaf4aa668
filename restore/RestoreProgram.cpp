/*
 * Runs one restore from start to end: reads the information file beside the program, asks where to
 * save, checks the free space there and hands the set to a PieceJoiner. Each step that fails shows
 * its own box and returns 1 at once, so a later step runs only after all earlier ones succeeded.
 */
#include "RestoreProgram.h"

#include "DestinationPath.h"
#include "DiskSpace.h"
#include "PieceJoiner.h"
#include "RestoreBoxes.h"
#include "RestoreInfo.h"
#include "RestoreTexts.h"

#include <optional>
#include <sys/stat.h>
#include <vector>

namespace
{

// Splits at '/' only: "a/b/prog" gives "a/b", "/prog" gives "/", and a bare "prog" gives ".", the
// form run compares with currentFolder.
std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the first occurrence is replaced, enough for the single "%s" in OverwriteQuestion.
std::string replaceAll(std::string text, const std::string &what, const std::string &with)
{
    const auto at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

// Asks for the destination until the user settles on a new file, agrees to replace one, or cancels.
std::optional<std::string> askDestination(RestoreBoxes &boxes, const std::string &offeredName,
                                          const std::string &currentFolder)
{
    for (;;) {
        const auto chosen = boxes.saveDialog(RestoreTexts::SaveDialogTitle, currentFolder, offeredName);
        if (!chosen)
            return std::nullopt;
        // An empty answer opens the dialog again instead of counting as a cancel.
        if (chosen->empty())
            continue;
        const std::string path = destinationPath(*chosen, offeredName, currentFolder);
        // Anything of that name is replaced, also a link that leads nowhere: ask first.
        struct stat existing {
        };
        struct stat target {
        };
        // lstat finds any entry, a dangling link too; the question is skipped only when the path
        // resolves to a folder. Cancel there reopens the dialog.
        if (::lstat(path.c_str(), &existing) == 0 && !(::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode))) {
            const std::string question = replaceAll(RestoreTexts::OverwriteQuestion, "%s", fileNameOf(path));
            if (boxes.messageBox(question, RestoreTexts::SaveDialogTitle, BoxButtons::OkCancel, BoxIcon::Question) !=
                BoxOk)
                continue;
        }
        return path;
    }
}

} // namespace

RestoreProgram::RestoreProgram(RestoreBoxes &boxes, DiskSpace &disk, BufferAllocator &allocator, bool kernelCopy)
    : m_boxes(boxes), m_disk(disk), m_allocator(allocator), m_kernelCopy(kernelCopy)
{
}

int RestoreProgram::run(const std::string &programPath, const std::string &currentFolder)
{
    const auto info = ReadRestoreInfo(restoreInfoPath(programPath));
    if (!info) {
        m_boxes.messageBox(RestoreTexts::InfoErrorText, RestoreTexts::InfoErrorTitle, BoxButtons::Ok, BoxIcon::None);
        return 1;
    }

    const auto destination = askDestination(m_boxes, info->offeredName, currentFolder);
    if (!destination) {
        m_boxes.messageBox(RestoreTexts::AbortText, RestoreTexts::AutoRestoreTitle, BoxButtons::Ok, BoxIcon::None);
        return 1;
    }

    if (!CheckFreeSpace(m_boxes, m_disk, *destination, info->expectedSize)) {
        m_boxes.messageBox(RestoreTexts::NoSpaceText, RestoreTexts::NoSpaceTitle, BoxButtons::Ok, BoxIcon::None);
        return 1;
    }

    // The program's folder is searched first; the current folder is added only when its text
    // differs, so "." is not searched twice.
    std::vector<std::string> searchFolders{folderOf(programPath)};
    if (currentFolder != searchFolders.front())
        searchFolders.push_back(currentFolder);
    PieceJoiner joiner(m_boxes, m_allocator, *info, searchFolders, m_kernelCopy);
    if (!joiner.JoinPieces(*destination)) {
        // Nothing half-done is left behind: the join wrote into a temporary file that is gone now.
        m_boxes.messageBox(RestoreTexts::InterruptedText, RestoreTexts::InterruptedTitle, BoxButtons::Ok,
                           BoxIcon::None);
        return 1;
    }
    // JoinPieces returning true only means the verification box was shown; a file found not whole
    // still ends with 1, without the interrupted box.
    return joiner.restoredWhole() ? 0 : 1;
}

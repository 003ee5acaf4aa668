#include "PieceJoiner.h"

#include "CopyBuffer.h"
#include "RestoreBoxes.h"
#include "RestoreTexts.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool writeAll(int fd, const char *data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

PieceJoiner::PieceJoiner(RestoreBoxes &boxes, BufferAllocator &allocator, const RestoreInfo &info,
                         std::vector<std::string> searchFolders)
    : m_boxes(boxes), m_allocator(allocator), m_info(info), m_searchFolders(std::move(searchFolders))
{
}

std::string PieceJoiner::pieceName(int n) const
{
    return m_info.pieceBase + "." + std::to_string(n);
}

int PieceJoiner::openPiece(int n, int restoredFd) const
{
    struct stat restored {
    };
    const bool haveRestored = restoredFd >= 0 && ::fstat(restoredFd, &restored) == 0;
    const std::string name = pieceName(n);
    for (const auto &folder : m_searchFolders) {
        // Non-blocking so that a FIFO of that name cannot hang the program; regular files ignore it.
        const int fd = ::open((folder + "/" + name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat piece {
        };
        // The file being written must never be read back as a piece: the copy would never end.
        if (::fstat(fd, &piece) == 0 && S_ISREG(piece.st_mode) && !(haveRestored && sameFile(piece, restored)))
            return fd;
        ::close(fd);
    }
    return -1;
}

bool PieceJoiner::isPieceOfTheSet(const std::string &destination) const
{
    struct stat target {
    };
    if (::stat(destination.c_str(), &target) != 0)
        return false;
    // Compare with every piece present, not by name: a link under another name is the piece too.
    const std::string prefix = m_info.pieceBase + ".";
    for (const auto &folder : m_searchFolders) {
        DIR *dir = ::opendir(folder.c_str());
        if (!dir)
            continue;
        bool found = false;
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string number = name.substr(prefix.size());
            if (number.size() > 10 || number.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const long long n = std::stoll(number);
            if (n < 1 || n > m_info.pieceCount || pieceName(static_cast<int>(n)) != name)
                continue;
            struct stat piece {
            };
            if (::stat((folder + "/" + name).c_str(), &piece) == 0 && sameFile(piece, target)) {
                found = true;
                break;
            }
        }
        ::closedir(dir);
        if (found)
            return true;
    }
    return false;
}

int PieceJoiner::openFirstPiece(int restoredFd)
{
    for (;;) {
        const int fd = openPiece(1, restoredFd);
        if (fd >= 0)
            return fd;
        if (m_boxes.messageBox(RestoreTexts::WrongDiskText, RestoreTexts::OpenErrorTitle, BoxButtons::OkCancel,
                               BoxIcon::None) != BoxOk)
            return -1;
    }
}

int PieceJoiner::openNextPiece(int n, int restoredFd)
{
    for (;;) {
        if (m_boxes.messageBox(pieceName(n), RestoreTexts::InsertDiskTitle, BoxButtons::OkCancel, BoxIcon::None) !=
            BoxOk)
            return -1;
        const int fd = openPiece(n, restoredFd);
        if (fd >= 0)
            return fd;
        if (m_boxes.messageBox(RestoreTexts::WrongDiskText, RestoreTexts::InsertErrorTitle, BoxButtons::OkCancel,
                               BoxIcon::None) != BoxOk)
            return -1;
    }
}

PieceJoiner::CopyResult PieceJoiner::copyPiece(int pieceFd, int restoredFd, const CopyBuffer &buffer,
                                               std::uint64_t &copied)
{
    // A piece ends where its file ends, not at the first short read.
    for (;;) {
        const ssize_t got = ::read(pieceFd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return CopyResult::ReadError;
        }
        if (got == 0)
            return CopyResult::Done;
        if (!writeAll(restoredFd, buffer.data(), static_cast<std::size_t>(got)))
            return CopyResult::WriteError;
        copied += static_cast<std::uint64_t>(got);
    }
}

bool PieceJoiner::JoinPieces(const std::string &destination)
{
    m_created = false;
    m_whole = false;
    m_pieceSizes.clear();

    // Creating the restored file over one of the set's own pieces would destroy that piece.
    const int restoredFd =
        isPieceOfTheSet(destination) ? -1 : ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (restoredFd < 0) {
        m_boxes.messageBox(RestoreTexts::CreateErrorText, RestoreTexts::CreateErrorTitle, BoxButtons::Ok,
                           BoxIcon::None);
        return false;
    }
    m_created = true;

    const std::string firstName = pieceName(1);
    m_boxes.messageBox(firstName, firstName, BoxButtons::Ok, BoxIcon::None);

    int pieceFd = openFirstPiece(restoredFd);
    if (pieceFd < 0) {
        ::close(restoredFd);
        return false;
    }

    CopyBuffer buffer(m_allocator);
    if (!buffer.valid()) {
        m_boxes.messageBox(RestoreTexts::NoMemoryText, RestoreTexts::NoMemoryTitle, BoxButtons::Ok, BoxIcon::None);
        ::close(pieceFd);
        ::close(restoredFd);
        return false;
    }

    for (int n = 1;; ++n) {
        std::uint64_t copied = 0;
        const CopyResult result = copyPiece(pieceFd, restoredFd, buffer, copied);
        ::close(pieceFd);
        if (result == CopyResult::WriteError) {
            m_boxes.messageBox(RestoreTexts::WriteErrorText, RestoreTexts::WriteErrorTitle, BoxButtons::Ok,
                               BoxIcon::None);
            ::close(restoredFd);
            return false;
        }
        if (result == CopyResult::ReadError) {
            // An unreadable piece would leave a hole in the file: stop here rather than go on.
            ::close(restoredFd);
            return false;
        }
        m_pieceSizes.push_back(copied);
        if (n == m_info.pieceCount)
            break;
        pieceFd = openNextPiece(n + 1, restoredFd);
        if (pieceFd < 0) {
            ::close(restoredFd);
            return false;
        }
    }

    // Some file systems report a failed write only when the file is closed.
    if (::close(restoredFd) != 0) {
        m_boxes.messageBox(RestoreTexts::WriteErrorText, RestoreTexts::WriteErrorTitle, BoxButtons::Ok, BoxIcon::None);
        return false;
    }
    verify(destination);
    return true;
}

bool PieceJoiner::piecesFitTheSet() const
{
    // A split set has pieces of one size S, the last one shorter than S (empty for an exact multiple).
    if (m_pieceSizes.size() < 2)
        return true;
    const std::uint64_t pieceSize = m_pieceSizes.front();
    for (std::size_t i = 1; i + 1 < m_pieceSizes.size(); ++i) {
        if (m_pieceSizes[i] != pieceSize)
            return false;
    }
    return m_pieceSizes.back() < pieceSize;
}

void PieceJoiner::verify(const std::string &destination)
{
    struct stat restored {
    };
    if (::stat(destination.c_str(), &restored) != 0) {
        m_boxes.messageBox(RestoreTexts::VerifyUnknownText, RestoreTexts::RestoreInfoTitle, BoxButtons::Ok,
                           BoxIcon::None);
        return;
    }
    if (static_cast<std::uint64_t>(restored.st_size) == m_info.expectedSize && piecesFitTheSet()) {
        m_whole = true;
        m_boxes.messageBox(RestoreTexts::SuccessText, RestoreTexts::RestoreInfoTitle, BoxButtons::Ok,
                           BoxIcon::Information);
        return;
    }
    m_boxes.messageBox(RestoreTexts::FailureText, RestoreTexts::FailureTitle, BoxButtons::Ok, BoxIcon::Error);
}

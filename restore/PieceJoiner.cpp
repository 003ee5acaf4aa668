#include "PieceJoiner.h"

#include "CopyBuffer.h"
#include "RestoreBoxes.h"
#include "RestoreTexts.h"
#include "RestoredFile.h"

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

// Only a new file, a regular file or a link (which is replaced, not followed) may be restored over;
// a folder, a device or a FIFO of that name is no file to restore into.
bool destinationCanBeReplaced(const std::string &destination)
{
    struct stat existing {
    };
    if (::lstat(destination.c_str(), &existing) != 0)
        return errno == ENOENT;
    return S_ISREG(existing.st_mode) || S_ISLNK(existing.st_mode);
}

// As much as one call may copy; the kernel moves it in its own steps.
constexpr std::size_t KernelCopyChunk = std::size_t(1) << 30;

} // namespace

PieceJoiner::PieceJoiner(RestoreBoxes &boxes, BufferAllocator &allocator, const RestoreInfo &info,
                         std::vector<std::string> searchFolders, bool kernelCopy)
    : m_boxes(boxes), m_allocator(allocator), m_info(info), m_searchFolders(std::move(searchFolders)),
      m_kernelCopy(kernelCopy)
{
}

std::string PieceJoiner::pieceName(int n) const
{
    return m_info.pieceBase + "." + std::to_string(n);
}

int PieceJoiner::openPiece(int n) const
{
    const std::string name = pieceName(n);
    for (const auto &folder : m_searchFolders) {
        // A piece is a regular file of that folder: a symbolic link of the piece's name could lead
        // anywhere and is not taken, and a FIFO cannot hang the open (O_NONBLOCK) before it is refused.
        const int fd = ::open((folder + "/" + name).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat piece {
        };
        if (::fstat(fd, &piece) == 0 && S_ISREG(piece.st_mode))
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

int PieceJoiner::openFirstPiece()
{
    for (;;) {
        const int fd = openPiece(1);
        if (fd >= 0)
            return fd;
        if (m_boxes.messageBox(RestoreTexts::WrongDiskText, RestoreTexts::OpenErrorTitle, BoxButtons::OkCancel,
                               BoxIcon::None) != BoxOk)
            return -1;
    }
}

int PieceJoiner::openNextPiece(int n)
{
    for (;;) {
        if (m_boxes.messageBox(pieceName(n), RestoreTexts::InsertDiskTitle, BoxButtons::OkCancel, BoxIcon::None) !=
            BoxOk)
            return -1;
        const int fd = openPiece(n);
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
    // Inside the kernel first, as cat does. Where that does not work (pieces on another file system,
    // a kernel or file system without it, a failing disk) the buffer copy below takes over from where
    // it stopped, and tells a read error from a write error. It also confirms the end of the piece,
    // since some file systems report an end where there is none.
    while (m_kernelCopy) {
        const ssize_t moved = ::copy_file_range(pieceFd, nullptr, restoredFd, nullptr, KernelCopyChunk, 0);
        if (moved > 0) {
            copied += static_cast<std::uint64_t>(moved);
            continue;
        }
        if (moved < 0 && errno == EINTR)
            continue;
        break;
    }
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
    m_whole = false;
    m_pieceSizes.clear();

    // Putting the restored file over one of the set's own pieces would destroy that piece.
    RestoredFile restored(destination);
    if (isPieceOfTheSet(destination) || !destinationCanBeReplaced(destination) || !restored.create()) {
        m_boxes.messageBox(RestoreTexts::CreateErrorText, RestoreTexts::CreateErrorTitle, BoxButtons::Ok,
                           BoxIcon::None);
        return false;
    }

    const std::string firstName = pieceName(1);
    m_boxes.messageBox(firstName, firstName, BoxButtons::Ok, BoxIcon::None);

    int pieceFd = openFirstPiece();
    if (pieceFd < 0)
        return false;

    CopyBuffer buffer(m_allocator);
    if (!buffer.valid()) {
        m_boxes.messageBox(RestoreTexts::NoMemoryText, RestoreTexts::NoMemoryTitle, BoxButtons::Ok, BoxIcon::None);
        ::close(pieceFd);
        return false;
    }

    for (int n = 1;; ++n) {
        std::uint64_t copied = 0;
        const CopyResult result = copyPiece(pieceFd, restored.fd(), buffer, copied);
        ::close(pieceFd);
        if (result == CopyResult::WriteError) {
            m_boxes.messageBox(RestoreTexts::WriteErrorText, RestoreTexts::WriteErrorTitle, BoxButtons::Ok,
                               BoxIcon::None);
            return false;
        }
        // An unreadable piece would leave a hole in the file: stop here rather than go on.
        if (result == CopyResult::ReadError)
            return false;
        m_pieceSizes.push_back(copied);
        if (n == m_info.pieceCount)
            break;
        pieceFd = openNextPiece(n + 1);
        if (pieceFd < 0)
            return false;
    }
    return verify(restored);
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

bool PieceJoiner::verify(RestoredFile &restored)
{
    struct stat joined {
    };
    const bool known = ::fstat(restored.fd(), &joined) == 0;
    if (known && !(static_cast<std::uint64_t>(joined.st_size) == m_info.expectedSize && piecesFitTheSet())) {
        // Pieces that do not make the file it was are no file to put in place of anything.
        restored.discard();
        m_boxes.messageBox(RestoreTexts::FailureText, RestoreTexts::FailureTitle, BoxButtons::Ok, BoxIcon::Error);
        return true;
    }
    // The last write (or the flush of an existing file's replacement) can still fail here.
    if (!restored.commit()) {
        m_boxes.messageBox(RestoreTexts::WriteErrorText, RestoreTexts::WriteErrorTitle, BoxButtons::Ok, BoxIcon::None);
        return false;
    }
    if (!known) {
        m_boxes.messageBox(RestoreTexts::VerifyUnknownText, RestoreTexts::RestoreInfoTitle, BoxButtons::Ok,
                           BoxIcon::None);
        return true;
    }
    m_whole = true;
    m_boxes.messageBox(RestoreTexts::SuccessText, RestoreTexts::RestoreInfoTitle, BoxButtons::Ok, BoxIcon::None);
    return true;
}

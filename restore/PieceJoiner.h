#pragma once

#include "RestoreInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class BufferAllocator;
class CopyBuffer;
class RestoreBoxes;
class RestoredFile;

// JoinPieces: copies the pieces of a split set one after another into the restored file, asking for
// each further disk, and then checks the result's size. Pieces are only ever read. The pieces are
// joined into a temporary file beside the destination, which takes the destination's name only when
// the joined file is whole: a join that fails leaves an existing file as it was and nothing else.
class PieceJoiner
{
  public:
    // searchFolders: where a piece is looked for by its bare name, in order (the program's own folder,
    // then the current folder). kernelCopy: copy inside the kernel (copy_file_range) where the file
    // systems allow it; false copies through the buffer only.
    PieceJoiner(RestoreBoxes &boxes, BufferAllocator &allocator, const RestoreInfo &info,
                std::vector<std::string> searchFolders, bool kernelCopy = true);

    // True when every piece was copied and the verification box was shown (whatever it said); false
    // when the join was interrupted: by the user at a prompt, or after a box naming the failure.
    bool JoinPieces(const std::string &destination);

    // Whether the last verification found the restored file whole (and it was put in place).
    bool restoredWhole() const { return m_whole; }

    // Piece n's bare file name: the piece base, ".", n in decimal.
    std::string pieceName(int n) const;

  private:
    int openPiece(int n) const;
    bool isPieceOfTheSet(const std::string &destination) const;
    int openFirstPiece();
    int openNextPiece(int n);
    enum class CopyResult { Done, ReadError, WriteError };
    CopyResult copyPiece(int pieceFd, int restoredFd, const CopyBuffer &buffer, std::uint64_t &copied);
    bool piecesFitTheSet() const;
    // Checks the joined file and puts it in place when whole; false when putting it in place failed.
    bool verify(RestoredFile &restored);

    RestoreBoxes &m_boxes;
    BufferAllocator &m_allocator;
    RestoreInfo m_info;
    std::vector<std::string> m_searchFolders;
    bool m_kernelCopy;
    std::vector<std::uint64_t> m_pieceSizes;
    bool m_whole = false;
};

#pragma once

#include "RestoreInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class BufferAllocator;
class CopyBuffer;
class RestoreBoxes;

// JoinPieces: copies the pieces of a split set one after another into the restored file, asking for
// each further disk, and then checks the result's size. Pieces are only ever read.
class PieceJoiner
{
  public:
    // searchFolders: where a piece is looked for by its bare name, in order (the program's own folder,
    // then the current folder).
    PieceJoiner(RestoreBoxes &boxes, BufferAllocator &allocator, const RestoreInfo &info,
                std::vector<std::string> searchFolders);

    // True when every piece was copied and the verification box was shown (whatever it said); false
    // when the join was interrupted: by the user at a prompt, or after a box naming the failure.
    bool JoinPieces(const std::string &destination);

    // Whether the destination was created by the last join (it may hold part of the set).
    bool restoredFileCreated() const { return m_created; }
    // Whether the last verification found the restored file whole.
    bool restoredWhole() const { return m_whole; }

    // Piece n's bare file name: the piece base, ".", n in decimal.
    std::string pieceName(int n) const;

  private:
    int openPiece(int n, int restoredFd) const;
    bool isPieceOfTheSet(const std::string &destination) const;
    int openFirstPiece(int restoredFd);
    int openNextPiece(int n, int restoredFd);
    enum class CopyResult { Done, ReadError, WriteError };
    CopyResult copyPiece(int pieceFd, int restoredFd, const CopyBuffer &buffer, std::uint64_t &copied);
    bool piecesFitTheSet() const;
    void verify(const std::string &destination);

    RestoreBoxes &m_boxes;
    BufferAllocator &m_allocator;
    RestoreInfo m_info;
    std::vector<std::string> m_searchFolders;
    std::vector<std::uint64_t> m_pieceSizes;
    bool m_created = false;
    bool m_whole = false;
};

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A temporary folder holding split sets the way the split workflow writes them: raw slices named
// base.1, base.2, ... and the six-line information file. Removed with everything in it at the end.
class SplitSetFolder
{
  public:
    // A new folder under parent; under $TMPDIR (or /tmp) when parent is empty.
    explicit SplitSetFolder(const std::string &parent = {});
    ~SplitSetFolder();
    SplitSetFolder(const SplitSetFolder &) = delete;
    SplitSetFolder &operator=(const SplitSetFolder &) = delete;

    const std::string &root() const { return m_root; }
    std::string path(const std::string &relative) const { return m_root + "/" + relative; }
    std::string makeFolder(const std::string &relative) const;

    // Deterministic bytes that differ from piece to piece, so a piece out of place shows.
    static std::string content(std::size_t size, unsigned randomSeed = 1);
    // Slices content into pieces of pieceSize in folder (the last one may be empty); returns the
    // piece sizes.
    static std::vector<std::size_t> writePieces(const std::string &folder, const std::string &base,
                                                const std::string &content, std::size_t pieceSize);
    // The information file: source name, " count ", size digits, " 32", a date, piece base; CR LF.
    static void writeInfo(const std::string &infoPath, const std::string &sourceName, long long count,
                          unsigned long long size, const std::string &base);
    // Copies a program to folder/name, executable.
    static std::string installProgram(const std::string &program, const std::string &folder, const std::string &name);

    static std::string readFile(const std::string &path);
    static void writeFile(const std::string &path, const std::string &bytes);
    static bool exists(const std::string &path);
    static std::vector<std::string> list(const std::string &folder);

  private:
    std::string m_root;
};

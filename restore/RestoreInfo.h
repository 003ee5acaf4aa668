#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

// What a split set's information file (base + "復元.ini") tells the restore program. The file has six
// lines; the restore program uses lines 1, 2, 3 and 6 and ignores the attribute and date lines.
struct RestoreInfo {
    std::string offeredName;        // line 1 as a bare file name (no folders), offered in the save dialog
    int pieceCount = 0;             // line 2: how many pieces the set has (at least 1)
    std::uint64_t expectedSize = 0; // line 3: the source size in bytes
    std::string pieceBase;          // line 6: piece n is named pieceBase + "." + n
};

// The information file that belongs to the program at programPath: a trailing ".exe" or ".EXE" is
// replaced by ".ini", any other name gets ".ini" appended (MEMO復元 and MEMO復元.exe both read
// MEMO復元.ini).
std::string restoreInfoPath(const std::string &programPath);

// Reads the six lines. Each line loses its line end (CR LF or LF) and is cut to at most 254 bytes
// (at a character boundary). Numbers are the leading decimal digits after optional blanks. Line 1
// keeps only its last path component without control characters (the piece base when nothing
// usable is left).
// Returns nothing when a line is missing, the count is not at least 1, the size is not a number, or
// the piece base is empty, "." or "..", names another folder or holds control characters: such a file cannot
// describe a set to join.
std::optional<RestoreInfo> parseRestoreInfo(std::istream &in);

// ReadRestoreInfo: opens the file without blocking and parses the first 64 KiB of it; nothing when it
// cannot be opened, is not a regular file (a FIFO, a device, a folder) or is unusable.
std::optional<RestoreInfo> ReadRestoreInfo(const std::string &infoPath);

// An owned file descriptor with whole-block reads and writes. Closing happens in the destructor, so
// every return path of an operation closes what it opened.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korval
{

class FileHandle
{
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    FileHandle(FileHandle &&other) noexcept : m_fd(other.release()) {}
    FileHandle &operator=(FileHandle &&other) noexcept;
    ~FileHandle() { close(); }

    // Opens a regular file for reading; anything else (a folder, a FIFO, a device) counts as not
    // opened. The open never blocks, so a FIFO without a writer cannot hang the caller.
    static FileHandle openForReading(const char *path);
    // Creates the file or truncates an existing regular one. Never follows a symbolic link at path
    // and never blocks on a FIFO there: both count as not created.
    static FileHandle createForWriting(const char *path);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int release();
    void close();

    // Size of the open file, or -1.
    int64_t size() const;

    // Read count bytes (fewer only at the end of the file). Returns the number read, or -1 on error.
    int64_t readFull(void *buffer, int64_t count);
    int64_t readFullAt(void *buffer, int64_t count, int64_t offset);
    // Returns the number of bytes stored; fewer than count means the write failed part way.
    int64_t writeFull(const void *buffer, int64_t count);
    int64_t writeFullAt(const void *buffer, int64_t count, int64_t offset);

  private:
    int m_fd = -1;
};

// True when both paths exist and are the same file (also through links).
bool sameFile(int fd, const char *path);

} // namespace korval

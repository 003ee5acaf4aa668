#pragma once

#include <string>

// The restored file while the pieces are joined: a hidden temporary file in the destination's folder
// that takes the destination's name only when commit() succeeds. Until then an existing file of that
// name stays as it was, and a join that fails or is cancelled leaves nothing behind: the temporary
// file is removed when the object goes away uncommitted, and also when the program is ended by
// SIGINT, SIGTERM or SIGHUP in the middle of the join.
class RestoredFile
{
  public:
    explicit RestoredFile(std::string destination);
    ~RestoredFile();
    RestoredFile(const RestoredFile &) = delete;
    RestoredFile &operator=(const RestoredFile &) = delete;

    // Creates the temporary file (mode 0666 less the umask). False when the folder does not take it.
    bool create();
    int fd() const { return m_fd; }

    // Flushes (to the disk as well when an existing file is being replaced, so that a crash cannot
    // leave an empty file in its place), closes and renames the temporary file over the destination.
    // A symbolic link at the destination is replaced, never written through. False on any failure;
    // the temporary file is then gone and the destination untouched.
    bool commit();
    // Closes and removes the temporary file.
    void discard();

    const std::string &temporaryPath() const { return m_temporary; }

  private:
    std::string m_destination;
    std::string m_temporary;
    int m_fd = -1;
    bool m_replacesExisting = false;
};

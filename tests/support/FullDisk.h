#pragma once
// Two ways to make writes fail as on a full disk, for the tests of every save:
//   FileSizeLimit  a file-size limit (RLIMIT_FSIZE, honoured for root too) for as long as it lives;
//                  a write past the limit stops short and the next one fails with EFBIG.
//   FullTmpfs      a tiny tmpfs mounted over a temporary folder and filled up, so writes fail with
//                  ENOSPC; it needs the right to mount (root in most containers), else mounted() is
//                  false and the caller skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace zuno::test
{

class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of the process dying
        getrlimit(RLIMIT_FSIZE, &m_saved);
        struct rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return m_active; }

  private:
    struct rlimit m_saved {
    };
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_active = false;
};

class FullTmpfs
{
  public:
    explicit FullTmpfs(const char *size = "64k")
    {
        const QByteArray where = QFile::encodeName(m_dir.path());
        const QByteArray options = QByteArray("size=") + size + ",mode=0700";
        m_mounted = m_dir.isValid() && ::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~FullTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullTmpfs(const FullTmpfs &) = delete;
    FullTmpfs &operator=(const FullTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Fills the free space with a file of its own; the files already there stay as they are.
    void fill()
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) {
        }
    }

  private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace zuno::test

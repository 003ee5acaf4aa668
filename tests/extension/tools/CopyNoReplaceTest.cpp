// Copies that never replace anything.
#include "extension/tools/core/CopyNoReplace.h"

#include "TreeMaker.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace zuno
{
namespace
{

using test::readFile;
using test::writeFile;

TEST(CopyNoReplace, CopiesContentPermissionsAndTime)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("元 ファイル.sh"));
    // The size is 3 MiB plus 17 bytes, so it is no multiple of a power-of-two buffer. A NUL near
    // the start means a copy that stops at a zero byte fails the comparison.
    QByteArray content(3 * 1024 * 1024 + 17, 'q');
    content[5] = '\0';
    writeFile(source, content);
    // Mode 0750 includes execute bits, which the copy must carry over. The check below masks
    // st_mode with 0777 to compare permission bits only.
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0750), 0);
    {
        // The file is opened read-write only to set its time, and it closes when this block ends,
        // before the copy reads it.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
    }

    const QString target = dir.filePath(QStringLiteral("新しい名前.sh"));
    ASSERT_TRUE(copyFileNoReplace(source, target));
    EXPECT_EQ(readFile(target), content);
    struct stat facts;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0750u);
    EXPECT_EQ(QFileInfo(target).lastModified(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
}

TEST(CopyNoReplace, FailsAndTouchesNothing)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a"));
    const QString existing = dir.filePath(QStringLiteral("b"));
    writeFile(source, "new");
    writeFile(existing, "old");
    QDir().mkpath(dir.filePath(QStringLiteral("folder")));
    const QString dangling = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(QStringLiteral("nowhere"))).constData(),
                        QFile::encodeName(dangling).constData()),
              0);

    struct Case {
        QString from;
        QString to;
    };
    // Every case must fail: target equal to source, an existing target, a folder as source, a
    // missing source, a target in a folder that does not exist, a dangling symbolic link, and an
    // empty target.
    const Case cases[] = {
        {source, source},   // the default text: the file itself
        {source, existing}, // an existing target
        {dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("copy"))}, // a folder
        {dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("copy"))},
        {source, dir.filePath(QStringLiteral("no/such/folder/x"))},
        {source, dangling}, // nothing is written through a link
        {source, QString()},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(copyFileNoReplace(c.from, c.to)) << c.to.toStdString();
    }
    // Afterwards neither file has changed, the folder was not copied, and the link's missing
    // target was not created through the link.
    EXPECT_EQ(readFile(existing), "old");
    EXPECT_EQ(readFile(source), "new");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("copy"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}

TEST(CopyNoReplace, ABareNameIsTakenFromTheCurrentFolder)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a"));
    writeFile(source, "x");
    // The current folder is process-wide, so it is restored right after the call and before the
    // checks, leaving later tests unaffected.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool copied = copyFileNoReplace(source, QStringLiteral("bare name"));
    QDir::setCurrent(before);
    EXPECT_TRUE(copied);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("bare name"))), "x");
}

} // namespace
} // namespace zuno

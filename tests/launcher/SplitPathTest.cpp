// Splitting a dropped path into folder and name, at any depth.
#include "launcher/core/SplitPath.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

// Builds /folder1/…/folderN/name, so deepPath(n, name) has n + 1 separators and its folder equals
// deepPath(n − 1, "foldern"); that is how the deep cases state their expected folder.
QString deepPath(int folders, const QString &name)
{
    QString path;
    for (int i = 1; i <= folders; ++i)
        path += QStringLiteral("/folder%1").arg(i);
    return path + QLatin1Char('/') + name;
}

TEST(SplitPath, SplitsAtTheLastSeparatorAtAnyDepth)
{
    struct Case {
        QString path;
        QString folder;
        QString name;
    } cases[] = {
        {QStringLiteral("/usr/bin/gedit"), QStringLiteral("/usr/bin"), QStringLiteral("gedit")},
        {QStringLiteral("/home/太郎/デスクトップ/メモ帳.desktop"), QStringLiteral("/home/太郎/デスクトップ"),
         QStringLiteral("メモ帳.desktop")},
        {QStringLiteral("/opt/My Tools/run me"), QStringLiteral("/opt/My Tools"), QStringLiteral("run me")},
        {QStringLiteral("/gedit"), QStringLiteral("/"), QStringLiteral("gedit")}, // the root keeps a folder
        {QStringLiteral("/a/b/"), QStringLiteral("/a/b"), QString()},
        // Ten separators, eleven, and far more: a deep folder splits like any other.
        {deepPath(9, QStringLiteral("prog")), deepPath(8, QStringLiteral("folder9")), QStringLiteral("prog")},
        {deepPath(10, QStringLiteral("prog")), deepPath(9, QStringLiteral("folder10")), QStringLiteral("prog")},
        {deepPath(60, QStringLiteral("深い.desktop")), deepPath(59, QStringLiteral("folder60")),
         QStringLiteral("深い.desktop")},
    };
    for (const Case &c : cases) {
        // Both outputs start out holding other text, so every case shows that SplitPath overwrites
        // both, including the empty name produced by a trailing separator.
        QString folder = QStringLiteral("/previous/drop");
        QString name = QStringLiteral("before");
        SplitPath(c.path, folder, name);
        EXPECT_EQ(folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(name, c.name) << c.path.toStdString();
    }
}

TEST(SplitPath, ABareNameKeepsTheFolderItHad)
{
    QString folder = QStringLiteral("/previous/drop");
    QString name;
    // Without any separator the name is set, but the folder keeps its earlier value rather than
    // being emptied.
    SplitPath(QStringLiteral("prog"), folder, name);
    EXPECT_EQ(folder, QStringLiteral("/previous/drop"));
    EXPECT_EQ(name, QStringLiteral("prog"));
}

} // namespace
} // namespace zuno

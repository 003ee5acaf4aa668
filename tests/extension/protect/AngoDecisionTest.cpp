// The widget-free half of a drop on Ango: header, decision, names and result boxes.
#include "extension/protect/core/AngoDecision.h"
#include "extension/protect/core/FileFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zuno
{
namespace
{

using namespace AngoDecision;

// Builds a header of HeaderSize zero bytes with the magic at offset 2 and the extension text at
// offset 20, the layout these tests hand to decide and restoredPath.
QByteArray headerWith(const QByteArray &magic, const QByteArray &extension = QByteArray())
{
    QByteArray header(HeaderSize, '\0');
    // replace() swaps exactly magic.size() bytes, so the header keeps its length, and an empty
    // magic or extension leaves the zeros untouched.
    header.replace(2, magic.size(), magic);
    header.replace(20, extension.size(), extension);
    return header;
}

// Restore needs both the exact ZPF suffix and the magic in the header. Either one without the
// other gives Refuse, and neither gives Protect.
TEST(AngoDecisionTest, SuffixAndMagicTogetherDecide)
{
    const QByteArray magic = headerWith("REVERIRAZERADEVAD");
    const QByteArray none = headerWith(QByteArray());
    const struct {
        const char *path;
        QByteArray header;
        Mode mode;
    } cases[] = {
        {"/d/MEMO.TXT", none, Mode::Protect},
        {"/d/MEMO.ZPF", magic, Mode::Restore},
        {"/d/MEMO.zpf", magic, Mode::Refuse},                            // the suffix is case-sensitive
        {"/d/MEMO.DAT", magic, Mode::Refuse},                            // renamed protected file
        {"/d/MEMO.ZPF", none, Mode::Refuse},                             // the name without the magic
        {"/d/MEMO.TXT", headerWith("reveriRAZERADEVAD"), Mode::Protect}, // the magic is case-sensitive
        {"/d/README", none, Mode::Protect},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decide(QString::fromUtf8(c.path), c.header), c.mode) << c.path;
}

// Only the last path component is split, at its first dot. archive.tar.gz keeps tar.gz as its
// extension and becomes archive.ZPF, while the dots in the folders a.b and v1.2 are ignored. A
// name with no dot gets .ZPF appended and an empty extension.
TEST(AngoDecisionTest, TheNameRulesLookAtTheFileNameOnly)
{
    const struct {
        const char *dropped;
        const char *protectedPath;
        const char *extension;
    } cases[] = {
        {"/doc/MEMO.TXT", "/doc/MEMO.ZPF", "TXT"},
        {"/doc/README", "/doc/README.ZPF", ""},
        {"/doc/archive.tar.gz", "/doc/archive.ZPF", "tar.gz"},
        {"/home/a.b/v1.2/NOTES", "/home/a.b/v1.2/NOTES.ZPF", ""},
        {"/home/a.b/写真.jpeg", "/home/a.b/写真.ZPF", "jpeg"},
    };
    for (const auto &c : cases) {
        const ProtectNames names = protectNames(QString::fromUtf8(c.dropped));
        EXPECT_EQ(names.protectedPath, QString::fromUtf8(c.protectedPath)) << c.dropped;
        EXPECT_EQ(names.extensionText, QString::fromUtf8(c.extension)) << c.dropped;
    }
}

// The restored path is the folder and base of the .ZPF name plus the extension stored in the
// header, or the bare base when that field is empty.
TEST(AngoDecisionTest, TheRestoredNameIsTheOneTheLibraryWillWrite)
{
    const QByteArray magic = "REVERIRAZERADEVAD";
    EXPECT_EQ(restoredPath(QStringLiteral("/doc/MEMO.ZPF"), headerWith(magic, "TXT")), QStringLiteral("/doc/MEMO.TXT"));
    EXPECT_EQ(restoredPath(QStringLiteral("/doc/README.ZPF"), headerWith(magic)), QStringLiteral("/doc/README"));
    // The dot in the folder a.b does not count; only the file name loses its .ZPF.
    EXPECT_EQ(restoredPath(QStringLiteral("/a.b/X.ZPF"), headerWith(magic, "gz")), QStringLiteral("/a.b/X.gz"));
    // The library refuses these before it writes anything: nothing to ask about.
    EXPECT_EQ(restoredPath(QStringLiteral("/doc/MEMOZPF"), headerWith(magic, "TXT")), std::nullopt);
    // Besides a name with no dot before ZPF, a header extension of ZPF, an extension holding a
    // slash, and a name that is only .ZPF all give nullopt.
    EXPECT_EQ(restoredPath(QStringLiteral("/doc/MEMO.ZPF"), headerWith(magic, "ZPF")), std::nullopt);
    EXPECT_EQ(restoredPath(QStringLiteral("/doc/MEMO.ZPF"), headerWith(magic, "a/b")), std::nullopt);
    EXPECT_EQ(restoredPath(QStringLiteral("/doc/.ZPF"), headerWith(magic)), std::nullopt);
}

// A file shorter than 50 bytes reads as 50 zeros, so it can never carry the magic. A missing path
// or a folder gives nullopt.
TEST(AngoDecisionTest, TheHeaderIsTheFirstFiftyBytesOrZerosForAShortFile)
{
    QTemporaryDir dir;
    const QByteArray bytes = QByteArray(60, 'x');
    const auto write = [&](const char *name, const QByteArray &content) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("long", bytes);
    // 49 bytes is one byte short of a header.
    write("short", QByteArray(49, 'y'));
    EXPECT_EQ(readHeader(dir.filePath("long")), bytes.left(50));
    EXPECT_EQ(readHeader(dir.filePath("short")), QByteArray(50, '\0'));
    EXPECT_EQ(readHeader(dir.filePath("missing")), std::nullopt);
    EXPECT_EQ(readHeader(dir.path()), std::nullopt);
}

// The texts are compared exactly, including their mix of full-width and ASCII digits and stops, so
// they must not be normalised.
TEST(AngoDecisionTest, ResultBoxesCarryTheirExactTexts)
{
    const struct {
        int result;
        const char *text;
        int style;
    } unAngo[] = {
        {1, "暗号ファイルが開けませんでした．(ERR１)", 16},
        {2, "復元ファイルが開けませんでした.(ERR2)", 16},
        {5, "復元化の途中でエラーが発生しました．(Err５)", 16},
        {6, "復元化の途中でエラーが発生しました．(Err６)", 16},
        {7, "パスワードが違います(Err７)", 16},
        {8, "暗号化の解読がうまくいっていない可能性があります", 16},
        {0, "正常に復元できました．\r暗号ファイルを消去しますか？", 1},
    };
    for (const auto &c : unAngo) {
        const Report report = unAngoReport(c.result);
        EXPECT_TRUE(report.show) << c.result;
        EXPECT_EQ(report.text, QString::fromUtf8(c.text)) << c.result;
        EXPECT_EQ(styleCode(report.style), c.style) << c.result;
    }
    EXPECT_EQ(unAngoReport(0).title, QStringLiteral("解読"));
    // Results 3 and 4, and values outside 0 to 8, show no box at all.
    for (int silent : {3, 4, -1, 9})
        EXPECT_FALSE(unAngoReport(silent).show) << silent;

    const struct {
        int result;
        const char *text;
    } ango[] = {
        {1, "ファイルのオープンに失敗しました"},
        {2, "暗号化ファイルを開けませんでした"},
        {3, "ヘッダ情報が書き込めませんでした"},
        {4, "暗号化処理中にエラーが発生しました"},
    };
    // Each failure from 1 to 4 uses style 16, whatever the paths are.
    for (const auto &c : ango) {
        const Report report = angoReport(c.result, QStringLiteral("/a"), QStringLiteral("/b"));
        EXPECT_EQ(report.text, QString::fromUtf8(c.text));
        EXPECT_EQ(styleCode(report.style), 16);
    }
    // Any other result, here 0, 7 and -3, counts as success. The text names both paths joined by
    // two spaces, an arrow and two spaces.
    for (int success : {0, 7, -3}) {
        const Report report = angoReport(success, QStringLiteral("/d/A.TXT"), QStringLiteral("/d/A.ZPF"));
        EXPECT_EQ(report.text, QStringLiteral("正常に暗号化できました．\r/d/A.TXT  ->  /d/A.ZPF"));
        EXPECT_EQ(report.title, QStringLiteral("暗号化"));
        EXPECT_EQ(styleCode(report.style), 0);
    }
}

// A plain file is 32. Hidden adds 2, giving 34, and read-only adds 1, giving 33. A folder is 16
// alone, and a path that does not exist gives nullopt.
TEST(FileFactsTest, AttributesFollowTheClassicBits)
{
    QTemporaryDir dir;
    const auto make = [&](const char *name) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return dir.filePath(QString::fromLatin1(name));
    };
    const QString plain = make("plain");
    // The leading dot is what makes this file hidden.
    const QString hidden = make(".hidden");
    const QString readOnly = make("ro");
    // Mode 0444 removes every write bit, which attributes reports as read-only.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    EXPECT_EQ(FileFacts::attributes(plain), 32);
    EXPECT_EQ(FileFacts::attributes(hidden), 34);
    EXPECT_EQ(FileFacts::attributes(readOnly), 33);
    EXPECT_EQ(FileFacts::attributes(dir.path()), 16);
    EXPECT_EQ(FileFacts::attributes(dir.filePath("none")), std::nullopt);
    // clearReadOnly drops the read-only bit again, so the value goes back to 32.
    EXPECT_TRUE(FileFacts::clearReadOnly(readOnly));
    EXPECT_EQ(FileFacts::attributes(readOnly), 32);
    // numberField puts a space in the sign place of a non-negative number: 32 becomes " 32", while
    // -1 stays "-1".
    EXPECT_EQ(numberField(32), QStringLiteral(" 32"));
    EXPECT_EQ(numberField(-1), QStringLiteral("-1"));

    // A dangling link takes its name too.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.filePath("link")).constData()), 0);
    // nameTaken looks at the link itself rather than its missing target.
    EXPECT_TRUE(FileFacts::nameTaken(dir.filePath("link")));
    EXPECT_FALSE(FileFacts::nameTaken(dir.filePath("none")));
}

} // namespace
} // namespace zuno

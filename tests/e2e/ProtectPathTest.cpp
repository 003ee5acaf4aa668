// Protecting and restoring a file as a user does it: the file dragged from a file manager onto the
// palette's Ango button, the password typed twice into Form5 (once to restore), the boxes answered.
#include "PaletteSession.h"

#include <QFile>

namespace zuno::test
{
namespace
{

class ProtectPath : public PaletteSession
{
  protected:
    // Waits for the palette's password dialog (Form5), types the password into it and presses
    // Return; it returns the dialog's id so that a caller can wait until it has closed.
    QString typePassword(const QString &password)
    {
        const QString form5 = window({QStringLiteral("パスワードﾞ入力"), {}, QStringLiteral("zunoex"), true});
        x->type(form5, password);
        x->key(form5, {QStringLiteral("Return")}); // "確　　　定" is the default button
        return form5;
    }
};

TEST_F(ProtectPath, ProtectsADroppedFileAndRestoresItWithThePassword)
{
    // 65 bytes repeated 40 times gives 2600 bytes, so no stretch of the plain text can pass
    // unnoticed in the protected file.
    const QByteArray content =
        QByteArray("Meeting notes: the plan for next week, in more than fifty bytes.\n").repeated(40);
    const QString plain = writeFile(QStringLiteral("documents/memo.txt"), content);
    // The protected file is expected beside the dropped one, under the same base name with the ZPF
    // extension.
    const QString protectedFile = path(QStringLiteral("documents/memo.ZPF"));
    const QString paletteId = startPalette();

    dropOnButton({plain}, paletteId, PaletteButton::Ango);
    typePassword(QStringLiteral("k3y-w0rd"));
    // Protecting asks for the password twice: this box comes between the first and second entry.
    answer(palette::box(), {QStringLiteral("Return")}); // "もう一度，同じパスワードを入力して下さい"
    const QString form5 = typePassword(QStringLiteral("k3y-w0rd"));
    // The summary box is read only after Form5 has closed, so that the box found is the summary
    // and not the earlier request.
    waitUntilGone(form5, QStringLiteral("the password window"));
    const QString summary = readAndAnswer(palette::box(), {QStringLiteral("Return")}); // OK: protect
    EXPECT_TRUE(summary.contains(QStringLiteral("暗号化ファイル名:") + protectedFile)) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("パスワード      :********"))) << summary.toStdString();
    const QString done = readAndAnswer(palette::box(QStringLiteral("暗号化")), {QStringLiteral("Return")});
    EXPECT_TRUE(done.contains(QStringLiteral("正常に暗号化できました．"))) << done.toStdString();

    const QByteArray scrambled = readFile(protectedFile);
    ASSERT_FALSE(scrambled.isEmpty()) << "no protected file";
    // The protected file starts, two bytes in, with a fixed 17-byte marker, and the plain text
    // must not appear in it.
    EXPECT_EQ(scrambled.mid(2, 17), QByteArray("REVERIRAZERADEVAD"));
    EXPECT_FALSE(scrambled.contains("Meeting notes"));
    EXPECT_EQ(readFile(plain), content) << "protecting changed the plain file";

    // The user removes the plain copy; dropping the protected file restores it with one password entry.
    ASSERT_TRUE(QFile::remove(plain));
    // For a protected file, the drop restores it, and a single password entry is enough.
    dropOnButton({protectedFile}, paletteId, PaletteButton::Ango);
    typePassword(QStringLiteral("k3y-w0rd"));
    const QString restored = readAndAnswer(palette::box(QStringLiteral("解読")), {QStringLiteral("Return")});
    EXPECT_TRUE(restored.contains(QStringLiteral("正常に復元できました．"))) << restored.toStdString();
    EXPECT_EQ(readFile(plain), content);
    EXPECT_FALSE(QFile::exists(protectedFile)) << "OK on the question keeps the protected file";
}

TEST_F(ProtectPath, AWrongPasswordRestoresNothing)
{
    const QString plain = writeFile(QStringLiteral("documents/report.txt"), QByteArray(300, 'r'));
    const QString protectedFile = path(QStringLiteral("documents/report.ZPF"));
    const QString paletteId = startPalette();
    dropOnButton({plain}, paletteId, PaletteButton::Ango);
    typePassword(QStringLiteral("right"));
    // Same steps as the first test, without reading the boxes: the repeat request, then OK on the
    // summary, then the "暗号化" result box.
    answer(palette::box(), {QStringLiteral("Return")});
    typePassword(QStringLiteral("right"));
    answer(palette::box(), {QStringLiteral("Return")});
    answer(palette::box(QStringLiteral("暗号化")), {QStringLiteral("Return")});
    ASSERT_TRUE(QFile::remove(plain));

    dropOnButton({protectedFile}, paletteId, PaletteButton::Ango);
    typePassword(QStringLiteral("wrong"));
    // A wrong password must leave the folder as it was: no plain file comes back, and the
    // protected file stays.
    const QString refused = readAndAnswer(palette::box(), {QStringLiteral("Return")});
    EXPECT_TRUE(refused.contains(QStringLiteral("パスワードが違います(Err７)"))) << refused.toStdString();
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_TRUE(QFile::exists(protectedFile));
}

} // namespace
} // namespace zuno::test

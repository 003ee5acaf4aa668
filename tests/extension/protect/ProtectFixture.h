#pragma once
// A palette in a temporary program folder that holds copies of the built libkorval.so and
// MENDO.OBJ, with helpers that answer Form5 the way a person does (typing into PassWordText and
// pressing PswOk) and that drop files on a button.

#include "PaletteFixture.h"

#include "extension/protect/gui/Form5.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zuno::test
{

inline QString builtProgram(const QString &name)
{
    return QString::fromLocal8Bit(qgetenv("ZUNO_PROGRAM_DIR")) + QLatin1Char('/') + name;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Bytes that differ along the file, so a byte out of place shows.
inline QByteArray patternBytes(qsizetype size, unsigned seed = 7)
{
    QByteArray bytes(size, '\0');
    quint32 state = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Types each entry into PassWordText and presses PswOk, then reports how the window ended.
inline FakePlatform::DialogAnswer typePasswords(const QStringList &entries)
{
    return [entries](QDialog &dialog) {
        auto &form = dynamic_cast<Form5 &>(dialog);
        for (const QString &entry : entries) {
            form.PassWordText->clear();
            QTest::keyClicks(form.PassWordText, entry);
            QTest::mouseClick(form.PswOk, Qt::LeftButton);
        }
        return dialog.result();
    };
}

// Closes the window from its title bar without pressing PswOk.
inline FakePlatform::DialogAnswer closeWindow(const QStringList &entriesFirst = {})
{
    return [entriesFirst](QDialog &dialog) {
        auto &form = dynamic_cast<Form5 &>(dialog);
        for (const QString &entry : entriesFirst) {
            QTest::keyClicks(form.PassWordText, entry);
            QTest::mouseClick(form.PswOk, Qt::LeftButton);
        }
        dialog.close();
        return dialog.result();
    };
}

class ProtectFixture : public PaletteFixture
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(builtProgram(QStringLiteral("libkorval.so")), dir.filePath("libkorval.so")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("docs")));
    }

    QString doc(const QString &name) const { return dir.filePath(QStringLiteral("docs/") + name); }

    ExpandForm &loadPalette(const char *minutes = " 0")
    {
        writeDefaultIni(minutes);
        return load();
    }
};

} // namespace zuno::test

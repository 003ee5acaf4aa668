#pragma once
// A palette in a temporary program folder, driven through the fake desktop.

#include "extension/palette/gui/ExpandForm.h"

#include "FakeKeyLookup.h"
#include "support/FakePlatform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zuno::test
{

inline QByteArray iniLines(std::initializer_list<const char *> values)
{
    QByteArray bytes;
    for (const char *value : values)
        bytes += QByteArray("\"") + value + "\"\r\n";
    return bytes;
}

class PaletteFixture : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    FakePlatform platform;
    FakeKeyLookup keys;
    std::unique_ptr<ExpandForm> form;

    QString iniPath() const { return dir.filePath(QStringLiteral("ZunoEx.ini")); }

    void writeIni(const QByteArray &bytes)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    template <typename Form = ExpandForm> Form &load(const QString &commandLine = QStringLiteral("@MzcyYpbzfi@"))
    {
        auto *created = new Form(platform, keys, dir.path());
        form.reset(created);
        EXPECT_TRUE(form->Form_Load(commandLine));
        return *created;
    }

    // A settings file with sound on, so that SoundPlay is heard, and the given idle minutes.
    void writeDefaultIni(const char *minutes = " 0")
    {
        writeIni(iniLines({" 1500", " 3000", "True", " False", minutes}));
    }

    // The palette as a person meets it: default settings, loaded and shown.
    ExpandForm &loaded()
    {
        writeDefaultIni();
        ExpandForm &palette = load();
        palette.show();
        return palette;
    }
};

} // namespace zuno::test

/*
 * Checks GetKeyValue, which opens a key through a KeyLookup, queries one value and fills a QString
 * from it. FakeKeyLookup records which keys were opened, queried and closed. The cases cover a
 * string cut at its first NUL, a Dword turned into decimal text, other types that leave the output
 * alone, missing keys or values that empty it, and the 1024-byte limit on what is read.
 */
#include "extension/palette/core/KeyLookup.h"

#include "FakeKeyLookup.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

const QString Key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

TEST(ExtensionGetKeyValue, StringIsCutAtItsFirstNul)
{
    test::FakeKeyLookup keys;
    // The explicit length of 22 keeps the NUL and the text after it inside the value; a plain C
    // string would stop at the NUL.
    keys.setString(Key, "PATH", QByteArray("/usr/bin/hardinfo\0rest", 22));
    QString value = "old";
    EXPECT_TRUE(GetKeyValue(keys, KeyRoot::LocalMachine, Key, "PATH", value));
    EXPECT_EQ(value, QStringLiteral("/usr/bin/hardinfo"));
    EXPECT_EQ(keys.closeCount, 1);
}

TEST(ExtensionGetKeyValue, MissingKeyOrValueEmptiesTheResult)
{
    test::FakeKeyLookup keys;
    keys.emptyKeys = {Key};
    QString value = "old";
    EXPECT_FALSE(GetKeyValue(keys, KeyRoot::LocalMachine, Key, "PATH", value));
    EXPECT_TRUE(value.isEmpty());
    // The key did open, so it is closed even though its value was missing.
    EXPECT_EQ(keys.closeCount, 1); // opened, so closed

    value = "old";
    EXPECT_FALSE(GetKeyValue(keys, KeyRoot::LocalMachine, "SOFTWARE\\Nothing", "PATH", value));
    EXPECT_TRUE(value.isEmpty());
    // The one query counted comes from the first call; the second key did not open, so nothing was
    // queried for it.
    EXPECT_EQ(keys.queriedValues.size(), 1); // a key that did not open is not queried
}

TEST(ExtensionGetKeyValue, DwordBecomesItsDecimalText)
{
    struct Case {
        QByteArray bytes;
        const char *text;
    };
    // The four bytes are read little-endian, so 78 56 34 12 is 0x12345678, which is 305419896. All
    // four ff give the unsigned 4294967295, not -1.
    const Case cases[] = {
        {QByteArray("\x78\x56\x34\x12", 4), "305419896"},
        // Bytes below 0x10 and zero bytes keep their place value (0x105 and 0x10005).
        {QByteArray("\x05\x01\x00\x00", 4), "261"},
        {QByteArray("\x05\x00\x01\x00", 4), "65541"},
        {QByteArray("\x00\x00\x00\x00", 4), "0"},
        {QByteArray("\xff\xff\xff\xff", 4), "4294967295"},
    };
    for (const Case &c : cases) {
        test::FakeKeyLookup keys;
        keys.values[{Key, "Size"}] = KeyValueData{ValueType::Dword, c.bytes};
        QString value;
        EXPECT_TRUE(GetKeyValue(keys, KeyRoot::LocalMachine, Key, "Size", value));
        EXPECT_EQ(value, QString::fromLatin1(c.text)) << c.bytes.toHex().constData();
    }
}

TEST(ExtensionGetKeyValue, OtherTypesReadButLeaveTheValueAlone)
{
    test::FakeKeyLookup keys;
    // Type 3 is neither String nor Dword, so the call succeeds but the output keeps "kept".
    keys.values[{Key, "Blob"}] = KeyValueData{3, QByteArray("\x01\x02", 2)};
    QString value = "kept";
    EXPECT_TRUE(GetKeyValue(keys, KeyRoot::LocalMachine, Key, "Blob", value));
    EXPECT_EQ(value, QStringLiteral("kept"));
}

TEST(ExtensionGetKeyValue, ValueIsReadIntoA1024ByteBuffer)
{
    test::FakeKeyLookup keys;
    keys.setString(Key, "PATH", QByteArray(1500, 'a'));
    QString value;
    EXPECT_TRUE(GetKeyValue(keys, KeyRoot::LocalMachine, Key, "PATH", value));
    // Of the 1500 bytes stored, only the first 1024 reach the result.
    EXPECT_EQ(value.size(), 1024);
}

} // namespace
} // namespace zuno

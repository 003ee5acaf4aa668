/*
 * Builds a palette from a ZunoEx.ini written into a temporary folder, then reaches its backup tool
 * and window through the palette's backup button. WatchingPlatform stands in for the desktop. Each
 * message box it shows first records whether the watched window was minimised, so tests can check
 * the minimise-around rule as a list of booleans, one per box. open() must run before a test
 * relies on that list, because it is what points the platform at the new window. urlsMime and
 * filesMime build drop payloads that the caller owns.
 */
#pragma once
// A palette in a temporary program folder with its backup tool, driven through the fake desktop,
// which also notes whether the backup window was minimised while each message box was up.

#include "extension/backup/gui/BackUpForm.h"
#include "extension/backup/gui/BackupTool.h"
#include "extension/palette/gui/ExpandForm.h"

#include "../palette/FakeKeyLookup.h"
#include "../tools/PaletteEvents.h"
#include "BackupTestSupport.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace zuno::test
{

class WatchingPlatform : public FakePlatform
{
  public:
    // A QPointer, so a window that has been destroyed reads as null and is recorded as not
    // minimised.
    QPointer<QWidget> watched;
    std::vector<bool> minimisedAtMessage;
    // Runs while a box is up (a person doing something else meanwhile).
    std::function<void(const QString &)> whileShown;

    MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title = QString()) override
    {
        // This is recorded before whileShown runs, so the entry reflects the window as the box
        // appeared, not after anything the callback does.
        minimisedAtMessage.push_back(watched && watched->isMinimized());
        if (whileShown)
            whileShown(text);
        return FakePlatform::messageBox(text, style, title);
    }
};

inline std::unique_ptr<QMimeData> urlsMime(const QList<QUrl> &urls)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    return mime;
}

// Each path becomes a file URL, so these payloads look like a drop of local files.
inline std::unique_ptr<QMimeData> filesMime(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urlsMime(urls);
}

class BackUpFormFixture : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    WatchingPlatform platform;
    FakeKeyLookup keys;
    std::unique_ptr<ExpandForm> palette;

    // A palette with sound on that minimises itself after 5 idle minutes.
    void SetUp() override
    {
        QFile ini(dir.filePath(QStringLiteral("ZunoEx.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("\" 1500\"\r\n\" 3000\"\r\n\"True\"\r\n\" False\"\r\n\" 5\"\r\n");
        ini.close();
        palette = std::make_unique<ExpandForm>(platform, keys, dir.path());
        ASSERT_TRUE(palette->Form_Load(QStringLiteral("@MzcyYpbzfi@")));
    }

    QString at(const QString &rel) const { return dir.filePath(rel); }
    QString setFile(int n) const { return dir.filePath(BackupSetFile::fileName(n)); }
    // The static_cast relies on the palette's backup button holding a BackupTool.
    BackupTool &tool() { return *static_cast<BackupTool *>(palette->tool(PaletteButton::backup)); }

    BackUpForm &open()
    {
        tool().backup_Click();
        BackUpForm *form = tool().window();
        EXPECT_NE(form, nullptr);
        // Later message boxes are checked against this window, replacing any window watched
        // before.
        platform.watched = form;
        return *form;
    }
    void writeSet(int n, const QByteArray &bytes)
    {
        QFile file(setFile(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QStringList listTexts(const BackUpForm &form)
    {
        QStringList texts;
        for (int i = 0; i < form.BackUpListview1->count(); ++i)
            texts << form.BackUpListview1->item(i)->text();
        return texts;
    }
};

} // namespace zuno::test

#pragma once
// The real desktop: Qt dialogs, QSoundEffect, detached processes, xdg-open, the icon theme, a
// per-user lock file for the single-instance test and the primary screen's metrics.

#include "platform/Platform.h"

#include <QObject>

#include <memory>

class QLockFile;
class QApplication;

namespace zuno
{

class QtPlatform : public Platform
{
  public:
    // `programTitle` is the title of message boxes that have none of their own.
    explicit QtPlatform(QString programTitle);
    ~QtPlatform() override;

    // Japanese standard buttons (はい, いいえ, キャンセル) and icon themes that work without a
    // desktop session. Call once after the QApplication exists.
    static void prepareApplication(QApplication &app);

    MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title = QString()) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = QString()) override;
    QString saveFileDialog(const QString &title, const QString &initialPath, const QString &filter) override;
    int execDialog(QDialog &dialog) override;
    QAction *popupMenu(QMenu &menu, const QPoint &globalPos) override;
    Qt::DropAction runDrag(QDrag &drag, Qt::DropActions supported, Qt::DropAction preferred) override;
    void playSound(const QString &wavPath) override;
    void beep() override;
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory) override;
    bool openWithDesktop(const QString &pathOrUrl) override;
    QIcon fileIcon(const QString &path) override;
    bool acquireSingleInstance(const QString &programName) override;
    QSize screenSizePixels() override;
    double twipsPerPixelX() override;
    double twipsPerPixelY() override;

    const QString &programTitle() const { return m_programTitle; }

  private:
    QString m_programTitle;
    std::unique_ptr<QLockFile> m_instanceLock;
};

} // namespace zuno

/*
 * Points XDG_DATA_HOME and XDG_CONFIG_HOME at "data" and "config" folders inside a temporary
 * directory for as long as the object lives. When the object is destroyed, each variable gets back
 * its earlier value, or is unset if it was unset before. A test creates one of these before
 * running code that writes shortcuts, then inspects applications() or autostart() with filesBelow
 * and checks each file with validate. m_root is declared first, so the temporary directory already
 * exists when the constructor body asks for dataHome() and configHome().
 */
#pragma once
// Temporary XDG data and config homes for a test: shortcuts land there, never in the real home.

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuno::test
{

class XdgFolders
{
  public:
    // The earlier values, and whether each variable was set at all, are captured in the
    // initializer list before the body overwrites them, so an unset variable is unset again rather
    // than restored as empty.
    XdgFolders()
        : m_oldData(qgetenv("XDG_DATA_HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME")),
          m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    }
    ~XdgFolders()
    {
        restore("XDG_DATA_HOME", m_hadData, m_oldData);
        restore("XDG_CONFIG_HOME", m_hadConfig, m_oldConfig);
    }

    QString dataHome() const { return m_root.filePath(QStringLiteral("data")); }
    QString configHome() const { return m_root.filePath(QStringLiteral("config")); }
    // Both paths end in a slash so a file name can be appended directly.
    QString applications() const { return dataHome() + QStringLiteral("/applications/"); }
    QString autostart() const { return configHome() + QStringLiteral("/autostart/"); }

    // Every file below a folder, relative to it, sorted.
    static QStringList filesBelow(const QString &folder)
    {
        QStringList files;
        QDir base(folder);
        const QFileInfoList all =
            QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo &info : all) {
            // Folders are walked recursively and their own name is put in front, so a nested file
            // appears as "sub/file". Hidden entries are included, and an empty folder adds
            // nothing.
            if (info.isDir()) {
                for (const QString &inner : filesBelow(info.filePath()))
                    files.append(info.fileName() + QLatin1Char('/') + inner);
            } else {
                files.append(info.fileName());
            }
        }
        files.sort();
        return files;
    }

    // desktop-file-validate's verdict: empty when the file is valid, its complaints otherwise.
    static QString validate(const QString &path)
    {
        QProcess tool;
        tool.start(QStringLiteral("desktop-file-validate"), {path});
        // waitForFinished also returns false when the tool could not be started, so a missing tool
        // ends up here with this text.
        if (!tool.waitForFinished(30000))
            return QStringLiteral("desktop-file-validate did not run");
        const QString output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        // Any "error" or "warning" in the output counts as a failure even with exit code 0; when a
        // failure prints nothing, the exit code is reported instead.
        if (tool.exitCode() != 0 || output.contains(QLatin1String("error")) ||
            output.contains(QLatin1String("warning")))
            return output.isEmpty() ? QStringLiteral("exit code %1").arg(tool.exitCode()) : output;
        return QString();
    }

  private:
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QTemporaryDir m_root;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
    bool m_hadData;
    bool m_hadConfig;
};

} // namespace zuno::test

#pragma once
// The palette's settings and their file ZunoEx.ini in the program folder: one quoted value per line,
// lines 1-5 Top, Left (twips), SoundOn, AlwaysOnTop, AutoMinimizeMinutes, then one warp folder per
// line. Loading applies each value as soon as it is read, so a short or damaged file keeps what was
// read before the fault and reports it; saving replaces the file atomically.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zuno
{

struct ExtensionSettings {
    // Where the palette opens when the file gives no position.
    static constexpr double DesignTop = 600;
    static constexpr double DesignLeft = 600;

    double Top = DesignTop;   // twips
    double Left = DesignLeft; // twips
    bool SoundOn = false;
    bool AlwaysOnTop = false;
    int32_t AutoMinimizeMinutes = 0; // 0 = never
    QStringList WarpFolders;         // mnuWarp(1)..mnuWarp(WarpCount), in menu order

    int WarpCount() const { return static_cast<int>(WarpFolders.size()); }

    bool operator==(const ExtensionSettings &) const = default;
};

class ExtensionSettingsFile
{
  public:
    static QString fileName() { return QStringLiteral("ZunoEx.ini"); }
    static QString pathIn(const QString &programDir) { return programDir + QLatin1Char('/') + fileName(); }

    inline static const QString OpenFailedMessage = QStringLiteral("拡張機能初期化ファイルが開けません");
    inline static const QString ReadFailedMessage = QStringLiteral("拡張機能初期化ファイルの読み込みに失敗しました。");
    inline static const QString SaveFailedMessage = QStringLiteral("拡張機能初期化ファイルに書き込めません");

    enum class LoadResult { Loaded, OpenFailed, ReadFailed };
    // Reads the file into `settings`. OpenFailed leaves `settings` as it was; ReadFailed keeps every
    // value read before the fault (fewer than five values, a number that does not fit).
    static LoadResult load(const QString &path, ExtensionSettings &settings);
    static LoadResult loadBytes(const QByteArray &bytes, ExtensionSettings &settings);

    // The file's content; a palette minimised at close stores "0" for Top and Left.
    static QByteArray content(const ExtensionSettings &settings, bool minimised);
    // False when the file could not be written; the previous file is then left whole.
    static bool save(const QString &path, const ExtensionSettings &settings, bool minimised);
};

} // namespace zuno

#pragma once
// libkorval.so as the palette uses it: loaded by path from the program folder on first use, kept
// loaded for the life of the process, and called through the names it exports. The library's only
// box, the disk prompt of FileSeparateGo, goes to a responder the palette installs.
//
// Strings go to the library as UTF-8 bytes of the file names (QFile::encodeName). The library is
// not reentrant: the palette makes one call at a time.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zuno
{

class KorvalLibrary
{
  public:
    inline static const QString FileName = QStringLiteral("libkorval.so");

    // The library in a program folder; the same object for the same folder, for the process's life.
    static KorvalLibrary &inProgramFolder(const QString &programDir);

    explicit KorvalLibrary(QString libraryPath);
    ~KorvalLibrary();
    KorvalLibrary(const KorvalLibrary &) = delete;
    KorvalLibrary &operator=(const KorvalLibrary &) = delete;

    // Loads the library and finds every name the palette calls; true when all are there. A failed
    // load is tried again at the next use, so a library put in place later is found.
    bool load();
    bool isLoaded() const { return m_ango != nullptr; }
    // Why the last load failed, as a message for the user (empty after a successful load).
    const QString &loadError() const { return m_loadError; }
    const QString &libraryPath() const { return m_path; }

    // The exported calls; nothing when the library is not loaded.
    std::optional<int32_t> AngoGo(const QString &sourcePath, const QString &targetPath, const QString &extensionText,
                                  const QString &attributesText, const QString &sizeText, const QString &password);
    std::optional<int32_t> UnAngoGo(const QString &protectedPath, const QString &password);
    std::optional<int32_t> FileSeparateGo(const QString &sourcePath, const QString &pieceBase, int32_t pieceSize);

    // Answers the library's prompt: text, title and style code give the box, the result is the
    // answer code (1 OK, 2 Cancel). It is called on the thread that made the library call.
    using PromptResponder = std::function<int32_t(const QString &text, const QString &title, int32_t style)>;
    // Process-wide, like the library's own handler; an empty responder answers Cancel.
    static void setPromptResponder(PromptResponder responder);

  private:
    using AngoGoFn = int32_t (*)(const char *, const char *, const char *, const char *, const char *, const char *);
    using UnAngoGoFn = int32_t (*)(const char *, const char *);
    using FileSeparateGoFn = int32_t (*)(const char *, const char *, int32_t);
    using PromptHandlerFn = int32_t (*)(const char *, const char *, int32_t);
    using SetPromptHandlerFn = void (*)(PromptHandlerFn);

    static int32_t promptTrampoline(const char *text, const char *title, int32_t style);

    QString m_path;
    QString m_loadError;
    void *m_handle = nullptr;
    AngoGoFn m_ango = nullptr;
    UnAngoGoFn m_unAngo = nullptr;
    FileSeparateGoFn m_separate = nullptr;
};

// The messages shown when the library cannot be used.
namespace KorvalLibraryTexts
{
// The library file cannot be loaded: the path and the loader's reason follow on further lines.
inline const QString LoadFailed = QStringLiteral("ファイル操作ライブラリを読み込めませんでした．");
// The library lacks a name the palette calls: the name follows.
inline const QString NameMissing = QStringLiteral("ファイル操作ライブラリに必要な関数がありません：");
} // namespace KorvalLibraryTexts

} // namespace zuno

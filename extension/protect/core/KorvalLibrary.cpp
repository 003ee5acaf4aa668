/*
 * Wraps a shared library opened with dlopen. inProgramFolder keeps one instance per folder in a
 * map that is never freed. load opens the library by path, looks up four exported names, installs
 * the prompt trampoline, and only then stores the function pointers. The three call wrappers turn
 * QStrings into byte strings and return nothing until a load has succeeded. The prompt responder
 * is a process-wide std::function guarded by a mutex; the trampoline copies it out under the lock
 * and calls it after releasing the lock.
 */
#include "extension/protect/core/KorvalLibrary.h"

#include <QFile>
#include <QMutex>

#include <dlfcn.h>
#include <map>
#include <memory>

namespace zuno
{

namespace
{

// Guards every read and write of the responder below; the trampoline can run on whatever thread
// made the library call.
QMutex g_responderLock;
KorvalLibrary::PromptResponder &responder()
{
    static KorvalLibrary::PromptResponder instance;
    return instance;
}

QByteArray narrow(const QString &text)
{
    return QFile::encodeName(text);
}

} // namespace

KorvalLibrary &KorvalLibrary::inProgramFolder(const QString &programDir)
{
    // Never unloaded: the library stays for the life of the process, as do its handler and state.
    static auto *libraries = new std::map<QString, std::unique_ptr<KorvalLibrary>>();
    // The lock covers only the map lookup and creation; calls on the returned object are not
    // serialized here.
    static QMutex lock;
    QMutexLocker locker(&lock);
    // operator[] inserts an empty pointer for a folder seen for the first time, which the next
    // line fills.
    std::unique_ptr<KorvalLibrary> &entry = (*libraries)[programDir];
    if (!entry)
        entry = std::make_unique<KorvalLibrary>(programDir + QLatin1Char('/') + FileName);
    return *entry;
}

KorvalLibrary::KorvalLibrary(QString libraryPath) : m_path(std::move(libraryPath)) {}

KorvalLibrary::~KorvalLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

bool KorvalLibrary::load()
{
    if (isLoaded())
        return true;
    if (!m_handle) {
        // By path, so that a library of the same name elsewhere on the system is never taken.
        m_handle = ::dlopen(narrow(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char *reason = ::dlerror();
            // The lines are joined by CR, so the box shows the message, then the path, then
            // dlerror's reason when there is one.
            m_loadError = KorvalLibraryTexts::LoadFailed + QLatin1Char('\r') + m_path;
            if (reason)
                m_loadError += QLatin1Char('\r') + QString::fromLocal8Bit(reason);
            return false;
        }
    }
    const auto find = [this](const char *name) -> void * {
        void *symbol = ::dlsym(m_handle, name);
        // Only the first missing name is recorded, because every later miss finds m_loadError
        // already set.
        if (!symbol && m_loadError.isEmpty())
            m_loadError = KorvalLibraryTexts::NameMissing + QString::fromLatin1(name) + QLatin1Char('\r') + m_path;
        return symbol;
    };
    // Clearing here, after the lambda is defined but before any lookup, makes the error name the
    // first missing symbol of this attempt and leaves it empty after a success.
    m_loadError.clear();
    auto *ango = reinterpret_cast<AngoGoFn>(find("AngoGo"));
    auto *unAngo = reinterpret_cast<UnAngoGoFn>(find("UnAngoGo"));
    auto *separate = reinterpret_cast<FileSeparateGoFn>(find("FileSeparateGo"));
    auto *setHandler = reinterpret_cast<SetPromptHandlerFn>(find("KorvalSetPromptHandler"));
    if (!ango || !unAngo || !separate || !setHandler) {
        ::dlclose(m_handle);
        m_handle = nullptr;
        return false;
    }
    // The handler is installed before any pointer is stored, so by the time isLoaded turns true
    // the library's prompt already reaches the trampoline.
    setHandler(&KorvalLibrary::promptTrampoline);
    m_unAngo = unAngo;
    m_separate = separate;
    // m_ango is stored last because isLoaded tests it; the other two pointers are set before the
    // object reports itself loaded.
    m_ango = ango;
    return true;
}

std::optional<int32_t> KorvalLibrary::AngoGo(const QString &sourcePath, const QString &targetPath,
                                             const QString &extensionText, const QString &attributesText,
                                             const QString &sizeText, const QString &password)
{
    if (!isLoaded())
        return std::nullopt;
    // Paths go through encodeName, the attribute and size texts go as Latin-1, and the password
    // goes as UTF-8. The temporary byte arrays live until the call returns, so the pointers stay
    // valid for its whole length.
    return m_ango(narrow(sourcePath).constData(), narrow(targetPath).constData(), narrow(extensionText).constData(),
                  attributesText.toLatin1().constData(), sizeText.toLatin1().constData(),
                  password.toUtf8().constData());
}

std::optional<int32_t> KorvalLibrary::UnAngoGo(const QString &protectedPath, const QString &password)
{
    if (!isLoaded())
        return std::nullopt;
    return m_unAngo(narrow(protectedPath).constData(), password.toUtf8().constData());
}

std::optional<int32_t> KorvalLibrary::FileSeparateGo(const QString &sourcePath, const QString &pieceBase,
                                                     int32_t pieceSize)
{
    if (!isLoaded())
        return std::nullopt;
    return m_separate(narrow(sourcePath).constData(), narrow(pieceBase).constData(), pieceSize);
}

void KorvalLibrary::setPromptResponder(PromptResponder newResponder)
{
    QMutexLocker locker(&g_responderLock);
    responder() = std::move(newResponder);
}

int32_t KorvalLibrary::promptTrampoline(const char *text, const char *title, int32_t style)
{
    // The responder is copied under the lock and called outside it, so a responder that itself
    // calls setPromptResponder does not deadlock on the non-recursive QMutex.
    PromptResponder current;
    {
        QMutexLocker locker(&g_responderLock);
        current = responder();
    }
    if (!current)
        return 2; // Cancel: a split never waits on a box nobody shows
    // A null text or title from the library becomes an empty string rather than being
    // dereferenced.
    return current(QString::fromUtf8(text ? text : ""), QString::fromUtf8(title ? title : ""), style);
}

} // namespace zuno

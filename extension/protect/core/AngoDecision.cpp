/*
 * Decides what a drop on the protect button does and prepares everything around the protecting
 * library. That covers a non-blocking header read, the choice between protect, restore and refuse,
 * the protected and restored names, the texts of the boxes, and the mapping of the library's
 * result codes to boxes. decide works on the path as a QString, while restoredPath works on its
 * encoded bytes. Nothing here shows a widget or calls the library.
 */
#include "extension/protect/core/AngoDecision.h"

#include "extension/protect/core/FileFacts.h"
#include "extension/protect/core/ProtectTexts.h"

#include "common/ValueText.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuno::AngoDecision
{

std::optional<QByteArray> readHeader(const QString &path)
{
    // Without blocking: a pipe or device must not hang the palette; only regular files are read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // header starts as zeros and takes the bytes read only when all 50 arrived. A short file, or a
    // read that fails part way, therefore yields 50 zero bytes.
    QByteArray header(HeaderSize, '\0');
    QByteArray read(HeaderSize, '\0');
    qsizetype got = 0;
    while (got < HeaderSize) {
        const ssize_t n = ::read(fd, read.data() + got, static_cast<size_t>(HeaderSize - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    if (got == HeaderSize)
        header = read;
    return header;
}

Mode decide(const QString &droppedPath, const QByteArray &header)
{
    // For example, "/d/a.ZPF" with the magic restores, "/d/a.ZPF" without it or "/d/a.txt" with it
    // is refused, and "/d/a.txt" without it is protected. A name such as "ABZPF", with no dot,
    // also counts as having the suffix.
    const bool suffix = droppedPath.right(3) == ProtectedSuffix;
    const bool magic = header.mid(2, Magic.size()) == Magic;
    if (!suffix && !magic)
        return Mode::Protect;
    if (suffix && magic)
        return Mode::Restore;
    return Mode::Refuse;
}

ProtectNames protectNames(const QString &droppedPath)
{
    // Searching from the name's start keeps dots in folder names out. "/d.x/report.tar.gz" gives
    // "/d.x/report.ZPF" with extension "tar.gz", and "/d/notes" gives "/d/notes.ZPF" with an empty
    // extension.
    const qsizetype nameStart = droppedPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = droppedPath.indexOf(QLatin1Char('.'), nameStart);
    if (dot < 0)
        return {droppedPath + QLatin1Char('.') + ProtectedSuffix, QString()};
    return {droppedPath.left(dot + 1) + ProtectedSuffix, droppedPath.mid(dot + 1)};
}

std::optional<QString> restoredPath(const QString &protectedPath, const QByteArray &header)
{
    const QByteArray path = QFile::encodeName(protectedPath);
    const qsizetype nameStart = path.lastIndexOf('/') + 1;
    const qsizetype dot = path.indexOf('.', nameStart);
    if (dot < 0 || header.size() < HeaderSize)
        return std::nullopt;
    // The stored extension is at most 3 bytes, and a zero byte ends it early.
    QByteArray extension = header.mid(20, 3);
    const qsizetype zero = extension.indexOf('\0');
    if (zero >= 0)
        extension.truncate(zero);
    for (char c : extension) {
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
    }
    // "/d/report.ZPF" with stored "txt" gives "/d/report.txt", and with an empty extension gives
    // "/d/report". A stored "ZPF" rebuilds the protected path itself, and a name starting with "."
    // plus an empty extension leaves only the folder; both cases return nothing.
    const QByteArray restored = extension.isEmpty() ? path.left(dot) : path.left(dot + 1) + extension;
    if (restored == path || restored.size() == nameStart)
        return std::nullopt;
    return QFile::decodeName(restored);
}

QString numberField(int64_t value)
{
    return numberText(static_cast<qint64>(value));
}

QString confirmationText(const QString &droppedPath, const ProtectNames &names, const QString &attributesText,
                         const QString &sizeText)
{
    using namespace ProtectTexts;
    // Lines are separated by carriage returns. Each label from ProtectTexts is followed directly
    // by its value, and the password prompt ends the text.
    const QChar cr(u'\r');
    return droppedPath + cr + ConfirmProtectedName + names.protectedPath + cr + ConfirmExtension + names.extensionText +
           cr + ConfirmAttributes + attributesText + cr + ConfirmSize + sizeText + cr + ConfirmPassword;
}

QString protectingFileText(const QString &droppedPath)
{
    return ProtectTexts::ProtectingFile + droppedPath + QStringLiteral(" ]");
}

QString protectingCaption(const QString &droppedPath, const QString &protectedPath)
{
    return ProtectTexts::ProtectingCaption + droppedPath + QStringLiteral(" -> ") + protectedPath;
}

QString restoringFileText(const QString &droppedPath)
{
    return ProtectTexts::RestoringFile + droppedPath + QStringLiteral(" ]");
}

QString replaceQuestion(const QStringList &paths)
{
    return paths.join(QLatin1Char('\r')) + QLatin1Char('\r') + ProtectTexts::ReplaceQuestion;
}

Report angoReport(int32_t result, const QString &droppedPath, const QString &protectedPath)
{
    using namespace ProtectTexts;
    // Codes 1 to 4 each map to their own critical message. Every other code, 0 included, is
    // reported as done, naming both paths.
    switch (result) {
    case 1:
        return {true, AngoOpenFailed, MsgStyle::Critical, QString()};
    case 2:
        return {true, AngoTargetFailed, MsgStyle::Critical, QString()};
    case 3:
        return {true, AngoHeaderFailed, MsgStyle::Critical, QString()};
    case 4:
        return {true, AngoBodyFailed, MsgStyle::Critical, QString()};
    default:
        return {true, AngoDone + QLatin1Char('\r') + droppedPath + QStringLiteral("  ->  ") + protectedPath,
                MsgStyle::Ok, AngoDoneTitle};
    }
}

Report unAngoReport(int32_t result)
{
    using namespace ProtectTexts;
    // Only codes 0, 1, 2 and 5 to 8 show a box. Any other code, 3 and 4 among them, returns a
    // default Report whose show is false.
    switch (result) {
    case 0:
        return {true, UnAngoDone, MsgStyle::OkCancel, UnAngoDoneTitle};
    case 1:
        return {true, UnAngoErr1, MsgStyle::Critical, QString()};
    case 2:
        return {true, UnAngoErr2, MsgStyle::Critical, QString()};
    case 5:
        return {true, UnAngoErr5, MsgStyle::Critical, QString()};
    case 6:
        return {true, UnAngoErr6, MsgStyle::Critical, QString()};
    case 7:
        return {true, UnAngoErr7, MsgStyle::Critical, QString()};
    case 8:
        return {true, UnAngoErr8, MsgStyle::Critical, QString()};
    default:
        return {};
    }
}

} // namespace zuno::AngoDecision

#include "Protector.h"

#include "BodyCodec.h"
#include "FileHandle.h"
#include "ProtectedHeader.h"

#include <string>
#include <sys/stat.h>

namespace korval
{

int32_t protectFile(const char *sourcePath, const char *targetPath, const char *extensionText,
                    const char *attributesText, const char *sizeText, const char *password)
{
    FileHandle source = FileHandle::openForReading(sourcePath);
    if (!source.isOpen())
        return protect::kSourceNotOpened;
    const int64_t n = source.size();
    // A size the 10-byte field cannot hold would come back cut; refuse before the target exists.
    if (n < 0 || n > kMaxProtectedSize)
        return protect::kBodyFailed;
    // Creating the target would truncate the source when both name one file.
    if (sameFile(source.fd(), targetPath))
        return protect::kTargetNotCreated;

    FileHandle target = FileHandle::createForWriting(targetPath);
    if (!target.isOpen())
        return protect::kTargetNotCreated;

    const HeaderBytes header = encodeHeader(extensionText, attributesText, sizeText, password);
    if (target.writeFull(header.data(), kHeaderSize) != kHeaderSize)
        return protect::kHeaderNotWritten;

    if (encodeBody(source, n, target) != EncodeStatus::Ok)
        return protect::kBodyFailed;
    return protect::kOk;
}

int32_t restoreFile(const char *protectedPath, const char *password)
{
    FileHandle source = FileHandle::openForReading(protectedPath);
    if (!source.isOpen())
        return restore::kProtectedNotOpened;

    // A file without a whole header is no protected file; nothing is created for it.
    HeaderBytes header{};
    if (source.readFull(header.data(), kHeaderSize) != kHeaderSize)
        return restore::kProtectedNotOpened;
    const int64_t protectedSize = source.size();
    if (protectedSize < kHeaderSize)
        return restore::kProtectedNotOpened;

    const DecodedHeader decoded = decodeHeader(header);
    if (!passwordMatches(decoded.password, password))
        return restore::kWrongPassword;

    // The name rule looks at the file name only. Without a "." it would name the protected file
    // itself, and so would a stored extension equal to the current one: refuse both untouched.
    const auto restored = restoredPath(protectedPath, decoded.extension);
    if (!restored || sameFile(source.fd(), restored->c_str()))
        return restore::kRestoredNotCreated;

    FileHandle target = FileHandle::createForWriting(restored->c_str());
    if (!target.isOpen())
        return restore::kRestoredNotCreated;

    const int64_t n = decoded.size;
    const DecodeResult result = decodeBody(source, n, protectedSize, target);
    if (result.status == DecodeResult::FrontFailed)
        return restore::kFrontPassFailed;
    if (result.status == DecodeResult::BackFailed)
        return restore::kBackPassFailed;
    // A body that is not exactly one byte longer than the stored size (bytes appended or cut, or a
    // size text cut to its 10 bytes) cannot restore the plain file, even when the count matches.
    if (result.written != n || protectedSize != n + kHeaderSize + 1)
        return restore::kSizeMismatch;

    target.close();
    source.close();
    applyAttributes(restored->c_str(), decoded.attributes);
    return restore::kOk;
}

bool applyAttributes(const char *path, int64_t attributes)
{
    struct stat st;
    if (::stat(path, &st) != 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    if (attributes & 1)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return mode == (st.st_mode & 07777) || ::chmod(path, mode) == 0;
}

} // namespace korval

#include "Protector.h"

#include "BodyCodec.h"
#include "FileHandle.h"
#include "ProtectedHeader.h"
#include "ReplacementFile.h"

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
    // Replacing the target would take the source's place when both name one file.
    if (!targetPath || sameFile(source.fd(), targetPath))
        return protect::kTargetNotCreated;

    // The protected file replaces the target only once it is whole.
    ReplacementFile target;
    if (!target.create(targetPath))
        return protect::kTargetNotCreated;

    const HeaderBytes header = encodeHeader(extensionText, attributesText, sizeText, password);
    if (target.file().writeFull(header.data(), kHeaderSize) != kHeaderSize)
        return protect::kHeaderNotWritten;

    if (encodeBody(source, n, target.file()) != EncodeStatus::Ok)
        return protect::kBodyFailed;
    switch (target.commit()) {
    case ReplacementFile::CommitStatus::Ok:
        return protect::kOk;
    case ReplacementFile::CommitStatus::WriteFailed:
        return protect::kBodyFailed;
    case ReplacementFile::CommitStatus::NotPlaced:
        break;
    }
    return protect::kTargetNotCreated;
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
    // The extension becomes part of a file name: one that could leave the folder or break the name
    // means a damaged or hostile file, and nothing is written for it.
    if (!extensionIsSafe(header))
        return restore::kSizeMismatch;

    // The name rule looks at the file name only. Without a "." it would name the protected file
    // itself, and so would a stored extension equal to the current one: refuse both untouched.
    const auto restored = restoredPath(protectedPath, decoded.extension);
    if (!restored || sameFile(source.fd(), restored->c_str()))
        return restore::kRestoredNotCreated;

    // The restored file replaces an existing one only once it is whole and verified.
    ReplacementFile target;
    if (!target.create(*restored))
        return restore::kRestoredNotCreated;

    const int64_t n = decoded.size;
    if (n < 0 || protectedSize != n + kHeaderSize + 1) {
        // A body that is not exactly one byte longer than the stored size (bytes appended or cut,
        // or a size text cut to its 10 bytes) cannot restore the plain file. The two passes still
        // run over what the file holds, so a read failure is told as before, but nothing is kept.
        const DecodeResult result = decodeBody(source, n, protectedSize, nullptr);
        if (result.status == DecodeResult::FrontFailed)
            return restore::kFrontPassFailed;
        if (result.status == DecodeResult::BackFailed)
            return restore::kBackPassFailed;
        return restore::kSizeMismatch;
    }

    const DecodeResult result = decodeWholeBody(source, n, target.file());
    if (result.status == DecodeResult::FrontFailed)
        return restore::kFrontPassFailed;
    if (result.status != DecodeResult::Ok || result.written != n || target.file().size() != n)
        return restore::kSizeMismatch;

    target.setMode(attributeMode(target.mode(), decoded.attributes));
    switch (target.commit()) {
    case ReplacementFile::CommitStatus::Ok:
        return restore::kOk;
    case ReplacementFile::CommitStatus::WriteFailed:
        return restore::kSizeMismatch;
    case ReplacementFile::CommitStatus::NotPlaced:
        break;
    }
    return restore::kRestoredNotCreated;
}

mode_t attributeMode(mode_t mode, int64_t attributes)
{
    if (attributes & 1)
        return mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    return mode | S_IWUSR;
}

} // namespace korval

/*
 * korval.h - the exported interface of libkorval.so, the native file library.
 *
 * Every function is called by name (dlopen/dlsym) with C linkage. Text arguments are zero-terminated
 * narrow strings (UTF-8 bytes on Linux); every length in this interface counts bytes. Results are
 * 32-bit signed codes. The caller owns every buffer; the library keeps nothing between calls except
 * the one open enumeration of DirFind/FileFind and the installed prompt handler.
 *
 * Every file the library reads must be a regular file. It is opened without blocking, so a FIFO, a
 * device or a folder counts as a file that cannot be opened and never hangs a call.
 *
 * The library is not reentrant: one thread, one call at a time. Every call closes every file it
 * opened before it returns, on every path. Nothing is shown to the user except the disk prompt of
 * FileSeparateGo, which goes through the prompt handler.
 */
#ifndef KORVAL_H
#define KORVAL_H

#include <stdint.h>

#if defined(KORVAL_BUILDING)
#define KORVAL_API __attribute__((visibility("default")))
#else
#define KORVAL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Protected files: a 50-byte header (magic "REVERIRAZERADEVAD" at offset 2, the extension, the
 * attribute and size texts and the password, each in its scrambled form) followed by the body, the
 * complemented bytes of the plain file walked inward from both ends. A protected file is n + 51
 * bytes for a plain file of n bytes.
 *
 * AngoGo writes the protected form of sourcePath to targetPath (created or replaced). Only the first
 * 3 bytes of the extension text, 3 of the attributes text, 10 of the size text and 9 of the password
 * are stored. The source must be a regular file (it is opened without blocking, so a FIFO cannot hang
 * the call). The protected file is written beside the target under a temporary name and renamed into
 * place only when it is whole: after any failure the target is as it was and nothing else is left.
 * A symbolic link at targetPath is replaced, never written through; an existing regular target
 * passes its permission bits on.
 *   0  written
 *   1  the source cannot be opened for reading, or it is no regular file (a folder, a FIFO, a device)
 *   2  the target cannot be created: its folder is missing or not writable, it is a file we may not
 *      write, a folder or some other non-file, or it names the source file itself (nothing is
 *      touched then)
 *   3  the header was not written whole
 *   4  reading the source or writing the body failed (a full disk, say); also when the source is
 *      larger than 999 999 999 bytes, whose size text does not fit the 10-byte size field: that
 *      refusal comes before anything is written
 */
KORVAL_API int32_t AngoGo(const char *sourcePath, const char *targetPath, const char *extensionText,
                          const char *attributesText, const char *sizeText, const char *password);

/*
 * UnAngoGo restores the plain file beside protectedPath: the file name's part after its first "."
 * is replaced by the stored extension (the "." goes too when that is empty). Only the file name is
 * looked at, never the folders. The restored file is created or replaced and gets the stored
 * attributes (1 = read-only). The magic is not checked; the caller does that. Like AngoGo's target,
 * the restored file is written under a temporary name and renamed into place only when it is whole
 * and its size verified: after any failure an existing file of that name is as it was, and no
 * partial or temporary file is left. A symbolic link at the restored name is replaced, never
 * written through.
 *   0  restored, size verified
 *   1  the protected file cannot be opened for reading, it is no regular file, or it is shorter
 *      than the 50-byte header (nothing is created)
 *   2  the restored file cannot be created; also when the file name has no "." or when the
 *      restored name would be the protected file itself (nothing is created or changed)
 *   5  reading failed during the front pass
 *   6  reading failed during the back pass
 *   7  the password does not match the stored one (nothing is created)
 *   8  the restored file's size differs from the stored size: the protected file's body is not
 *      exactly one byte longer than the stored size (appended or missing bytes), or writing failed
 *      (a full disk); also when the stored extension holds "/", a control character or a byte
 *      after its zero padding, which no file name may take. Nothing is written.
 */
KORVAL_API int32_t UnAngoGo(const char *protectedPath, const char *password);

/*
 * FileSeparateGo cuts sourcePath into pieces of pieceSize bytes named pieceBase + "1", "2", ...
 * (no leading zeros). After every full piece the prompt handler is asked, with style 1 (OK/Cancel),
 * text "No%d:ディスクを入れて下さい！！" (the next piece's number) and title "分　割　中"; a piece
 * that cannot be created asks again. A source that ends exactly at a piece boundary (an empty one
 * too) gets an empty last piece.
 *   >= 1  the number of pieces written, the empty last piece included
 *   -1    no working buffer (also for pieceSize <= 0)
 *   -2    the source cannot be opened, or it is no regular file (it is opened without blocking, so a
 *         FIFO cannot hang the call)
 *   -3    the first piece cannot be created (also when pieceBase is empty, which would put the pieces
 *         in the current folder); also when a later piece would be the source file itself, at once,
 *         without asking for another disk. A symbolic link, a FIFO or a folder at a piece name counts
 *         as a piece that cannot be created.
 *   -4    reading the source failed
 *   -5    a piece write stored fewer bytes than were read
 *   -6    the user cancelled at a disk prompt
 *   -10   a piece needed more than 11 reads of the working buffer
 */
KORVAL_API int32_t FileSeparateGo(const char *sourcePath, const char *pieceBase, int32_t pieceSize);

/*
 * Enumeration: one search at a time, shared by DirFind and FileFind. A pattern is a folder, "/" and
 * a name that may hold wildcards: "*" and "*.*" match every name (with a "." or without), others
 * match as fnmatch(3) does (case-sensitive). Without a "/" the pattern names the current folder.
 * Entries come in byte order of their names, "." and ".." first. Attributes: 16 folder,
 * 1 read-only (the owner may not write), 2 hidden (name begins with "."), 32 archive (every regular
 * file); other files have none (0). Name buffers hold at least 260 bytes.
 *
 * DirFind:  -1 nothing matches (no search open); 0 the first match is not a usable folder (a file,
 *           or a name beginning with "."); 1 its name was written.
 * DirFindN: 1 the next folder's name was written (never "." or ".." or a dot-named folder);
 *           0 no more (the search is closed).
 * DirFindKill: 0 the search was closed; -1 no search was open.
 *
 * A file entry is accepted when it is not a folder, its name does not begin with "." and its
 * attributes are 0 or share a bit with attributeMask.
 * Sizes: a file of 2 147 483 648 bytes (2^31) or more is reported as 2 147 483 647, so a size is
 * never negative and never the -1 that ends a listing.
 * FileFind:  -1 nothing matches or the first match is not accepted (the search stays open);
 *            otherwise the file's size. date receives exactly 17 bytes: the last-write
 *            time as "YYYY/MM/DD hh:mm" in local time (days 1-9 with a leading blank, "1997/01/ 5
 *            09:05") and its NUL, or 17 "?" without NUL when the time cannot be shown.
 * FileFindN: the next accepted file's size, its name and date text (17 bytes with NUL, or 24 "?"
 *            and NUL: the buffer holds 25 bytes); -1 no more (the search is closed).
 */
KORVAL_API int32_t DirFind(const char *pattern, char *name);
KORVAL_API int32_t DirFindN(char *name);
KORVAL_API int32_t DirFindKill(void);
KORVAL_API int32_t FileFind(const char *pattern, char *name, char *date, int32_t attributeMask);
KORVAL_API int32_t FileFindN(char *name, char *date, int32_t attributeMask);

/*
 * GetLinkFileFullPath reads up to 1024 bytes of linkPath and takes the path stored at their end:
 * the bytes after the last NUL, or from a drive letter and ":" on ("C:\DIR\SUB"); when that is empty,
 * the text at the start up to its first NUL. It writes that path, "/" and tail, with a NUL, to out
 * (at least 1024 + strlen(tail) + 2 bytes). A file that cannot be opened gives the single byte "?"
 * at out[0] and nothing else (no NUL).
 */
KORVAL_API void GetLinkFileFullPath(const char *linkPath, const char *tail, char *out);

/*
 * IncludeWordCheck tells whether filePath contains word, reading the file in chunks (the whole file
 * at once when upperCase is 0, at most 65535 bytes otherwise); each chunk counts as text up to its
 * first NUL, and a word across two chunks is not found. upperCase != 0 converts the file's ASCII
 * letters to upper case (not the word's, so pass the word in upper case for a case-blind search).
 *   1 found (an empty word always is); 0 not found; -1 the file cannot be opened; -2 no memory.
 */
KORVAL_API int32_t IncludeWordCheck(const char *filePath, const char *word, int32_t upperCase);

/*
 * The disk prompt. handler(text, title, style) answers 1 (OK) or 2 (Cancel); any other answer
 * counts as Cancel. NULL restores the default: ask on the terminal when stdin is one, otherwise
 * answer Cancel.
 */
typedef int32_t (*KorvalPromptHandler)(const char *text, const char *title, int32_t style);
KORVAL_API void KorvalSetPromptHandler(KorvalPromptHandler handler);

#ifdef __cplusplus
}
#endif

#endif /* KORVAL_H */

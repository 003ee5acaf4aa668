#pragma once
// What the launcher treats as a program when a file is dropped on it: a desktop entry (a name ending
// in ".desktop", in any case) or a regular file its user may execute. Everything else, folders
// included, is a document that is opened with the entry it is dropped on.

#include <QString>

namespace zuno
{

bool isProgramFile(const QString &path);

} // namespace zuno

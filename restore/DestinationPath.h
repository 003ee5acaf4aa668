#pragma once

#include <string>

// What a path typed in the save dialog stands for. "~" and "~/..." name the home folder ($HOME);
// a relative path is taken in currentFolder. The result is absolute.
std::string absolutePath(const std::string &given, const std::string &currentFolder);

// The file to restore into: absolutePath of what was given, and since the dialog asks for the folder
// to restore to, a folder (one that exists, or a path ending in "/") gets offeredName added.
std::string destinationPath(const std::string &given, const std::string &offeredName, const std::string &currentFolder);

#pragma once
// The changes the launcher's editing commands make to the entry list: registering a program at a
// position, renaming an entry, inserting a blank, and deleting an entry either leaving a blank or
// closing up the list. The window asks its questions first and keeps its icon table in step: each
// function says which positions moved.

#include "launcher/core/LauncherModel.h"

namespace zuno
{

class EntryEditing
{
  public:
    explicit EntryEditing(LauncherModel &model) : m_model(model) {}

    // Stores a new entry at position `target`, appending blanks up to it when it lies beyond the
    // end and replacing whatever was there. The folder is the dropped program's folder.
    void registerAt(int target, const QString &title, const QString &startFile, const QString &folder);

    // Changes entry `e` to the edited texts. One trailing "/" of the folder text is dropped (the
    // root folder "/" stays as it is). Returns false when `e` is not an entry.
    bool rename(int e, const QString &title, const QString &startFile, const QString &folderText);

    // Inserts a blank at `e`: the list grows by one and every entry from `e` on moves one on.
    // Returns false, changing nothing, when `e` is not an entry.
    bool insertBlank(int e);

    // Empties entry `e` in place. Returns false when `e` is not an entry.
    bool deleteLeavingBlank(int e);

    // Removes entry `e`; the entries after it move one back and every entry is renumbered.
    // Returns false when `e` is not an entry.
    bool deleteClosingUp(int e);

    // The folder text as it is stored: without one trailing "/".
    static QString folderWithoutTrailingSlash(const QString &folderText);

  private:
    LauncherModel &m_model;
};

} // namespace zuno

#pragma once

#include <optional>
#include <string>

enum class BoxButtons { Ok, OkCancel };
enum class BoxIcon { None, Information, Question, Error };

// The message box answers of the platform: 1 OK, 2 Cancel.
inline constexpr int BoxOk = 1;
inline constexpr int BoxCancel = 2;

// Everything the restore program asks the user goes through this: message boxes without an owner
// window and one save dialog. One implementation draws real windows, the other uses the terminal;
// the restore steps never know which one they talk to.
class RestoreBoxes
{
  public:
    virtual ~RestoreBoxes() = default;

    // Shows text (lines separated by '\n') under title. Returns BoxOk or BoxCancel; a box with only
    // an OK button always returns BoxOk.
    virtual int messageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon icon) = 0;

    // Asks for the file to save into, offering presetName in folder (the current folder). Returns the
    // chosen path as given (absolute, relative to the current folder, or starting with "~"), or
    // nothing when the user cancelled.
    virtual std::optional<std::string> saveDialog(const std::string &title, const std::string &folder,
                                                  const std::string &presetName) = 0;
};

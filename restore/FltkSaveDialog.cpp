#include "FltkSaveDialog.h"

#include "DestinationPath.h"
#include "FltkDialogWindow.h"
#include "RestoreBoxes.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <sys/stat.h>

namespace
{

constexpr int Margin = 16;
constexpr int LabelHeight = 20;
constexpr int InputWidth = 480;
constexpr int RowHeight = 28;
constexpr int ButtonWidth = 96;
constexpr int ButtonGap = 10;
constexpr const char *PathLabel = "復元するファイル:";
constexpr const char *BrowseLabel = "参照…";
constexpr const char *ChooserTitle = "参照";

bool isFolder(const std::string &path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct SaveDialog {
    FltkDialogWindow *window = nullptr;
    Fl_Input *path = nullptr;
    std::string folder;      // the current folder, for a box that names no folder
    std::string offeredName; // what the chooser offers when the box names a folder

    // The chooser opens where the box points: the folder it names (or the folder of the file it names)
    // with the file's name, or the offered name when the box names a folder.
    void browse()
    {
        const std::string text = absolutePath(path->value(), folder);
        std::string startFolder = folder;
        std::string name = offeredName;
        if (isFolder(text)) {
            startFolder = text;
        } else if (const auto slash = text.find_last_of('/'); slash != std::string::npos) {
            const std::string parent = slash == 0 ? "/" : text.substr(0, slash);
            if (isFolder(parent)) {
                startFolder = parent;
                if (slash + 1 < text.size())
                    name = text.substr(slash + 1);
            }
        }
        Fl_File_Chooser chooser(startFolder.c_str(), nullptr, Fl_File_Chooser::CREATE, ChooserTitle);
        chooser.preview(0);
        // A bare name would be taken as relative to the current folder, not to the chooser's.
        chooser.value(((startFolder == "/" ? "" : startFolder) + "/" + name).c_str());
        chooser.show();
        // The chooser places itself under the pointer; like every window of the program it belongs at
        // the screen's centre.
        if (Fl_Window *shown = Fl::first_window())
            FltkDialogWindow::centre(*shown);
        while (chooser.shown())
            Fl::wait();
        if (const char *chosen = chooser.value(); chosen && *chosen) {
            path->value(chosen);
            path->position(path->size(), 0);
        }
        path->take_focus();
    }
};

} // namespace

std::optional<std::string> showFltkSaveDialog(const std::string &title, const std::string &folder,
                                              const std::string &presetName)
{
    const int width = Margin + InputWidth + ButtonGap + ButtonWidth + Margin;
    const int height = Margin + LabelHeight + RowHeight + Margin + RowHeight + Margin;
    FltkDialogWindow window(width, height, title.c_str());
    SaveDialog dialog{&window, nullptr, folder, presetName};

    auto *label = new Fl_Box(Margin, Margin, InputWidth, LabelHeight, PathLabel);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    const int rowY = Margin + LabelHeight;
    dialog.path = new Fl_Input(Margin, rowY, InputWidth, RowHeight);
    const std::string preset = (folder == "/" ? "" : folder) + "/" + presetName;
    dialog.path->value(preset.c_str());
    // All of it selected, the cursor at its end: typing replaces it, End or a click edits it.
    dialog.path->position(dialog.path->size(), 0);
    auto *browse = new Fl_Button(Margin + InputWidth + ButtonGap, rowY, ButtonWidth, RowHeight, BrowseLabel);
    browse->callback([](Fl_Widget *, void *d) { static_cast<SaveDialog *>(d)->browse(); }, &dialog);

    const int buttonY = height - Margin - RowHeight;
    auto *ok =
        new Fl_Return_Button(width - Margin - 2 * ButtonWidth - ButtonGap, buttonY, ButtonWidth, RowHeight, fl_ok);
    ok->callback([](Fl_Widget *, void *w) { static_cast<FltkDialogWindow *>(w)->finish(BoxOk); }, &window);
    auto *cancel = new Fl_Button(width - Margin - ButtonWidth, buttonY, ButtonWidth, RowHeight, fl_cancel);
    cancel->callback([](Fl_Widget *, void *w) { static_cast<FltkDialogWindow *>(w)->finish(BoxCancel); }, &window);
    window.end();

    if (window.run(BoxCancel) != BoxOk)
        return std::nullopt;
    return std::string(dialog.path->value());
}

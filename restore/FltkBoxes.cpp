#include "FltkBoxes.h"

#include "FltkMessageBox.h"
#include "FltkSaveDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

namespace
{

// Families tried in order for every glyph; the first one is on most Japanese desktops, the last
// lets a desktop without any of them still show the Latin text.
constexpr const char *JapaneseFont = " Noto Sans CJK JP,IPAGothic,IPAPGothic,VL Gothic,TakaoGothic,sans";
constexpr const char *JapaneseBoldFont = "BNoto Sans CJK JP,IPAGothic,IPAPGothic,VL Gothic,TakaoGothic,sans";

void useJapaneseTexts()
{
    fl_ok = "OK";
    fl_cancel = "キャンセル";
    // The file chooser's own questions and notes.
    fl_yes = "はい";
    fl_no = "いいえ";
    fl_close = "OK";
    Fl_File_Chooser::add_favorites_label = "お気に入りに追加";
    Fl_File_Chooser::all_files_label = "すべてのファイル (*)";
    Fl_File_Chooser::custom_filter_label = "フィルター";
    Fl_File_Chooser::existing_file_label = "既存のファイルを選んで下さい";
    Fl_File_Chooser::favorites_label = "お気に入り";
    Fl_File_Chooser::filename_label = "ファイル名:";
    Fl_File_Chooser::filesystems_label = "ファイルシステム";
    Fl_File_Chooser::manage_favorites_label = "お気に入りの管理";
    Fl_File_Chooser::new_directory_label = "新しいフォルダの名前:";
    Fl_File_Chooser::new_directory_tooltip = "新しいフォルダを作成";
    Fl_File_Chooser::preview_label = "プレビュー";
    Fl_File_Chooser::save_label = "保存";
    Fl_File_Chooser::show_label = "表示:";
    Fl_File_Chooser::hidden_label = "隠しファイルを表示";
}

} // namespace

FltkBoxes::FltkBoxes(void *display)
{
    fl_open_display(static_cast<Display *>(display));
    // The GTK chooser cannot be loaded into a statically linked program.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    Fl::set_font(FL_HELVETICA, JapaneseFont);
    Fl::set_font(FL_HELVETICA_BOLD, JapaneseBoldFont);
    fl_message_font(FL_HELVETICA, 14);
    useJapaneseTexts();
}

int FltkBoxes::messageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon icon)
{
    return showFltkMessageBox(text, title, buttons, icon);
}

std::optional<std::string> FltkBoxes::saveDialog(const std::string &title, const std::string &folder,
                                                 const std::string &presetName)
{
    return showFltkSaveDialog(title, folder, presetName);
}

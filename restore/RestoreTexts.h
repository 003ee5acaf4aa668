/*
 * Holds the fixed Japanese texts of the boxes and the save dialog as UTF-8 literals; callers pair
 * a text with a title, such as InfoErrorText with InfoErrorTitle.
 */
#pragma once

// Every text the restore program shows, character for character. '\n' breaks a line inside a box.
namespace RestoreTexts
{

// Shown with InfoErrorTitle whenever ReadRestoreInfo returns nothing, whether the file is missing
// or only unusable.
inline constexpr const char *InfoErrorText = "初期化情報ファイル開けません";
inline constexpr const char *InfoErrorTitle = "初期化情報エラー";

// Also the title of the overwrite question asked from the save dialog.
inline constexpr const char *SaveDialogTitle = "復活フォルダを指定！！";
// Asked by the save dialog when the chosen file exists; %s is the chosen file's name.
inline constexpr const char *OverwriteQuestion = "%s は既に存在します．\n上書きしますか？";
// Shown under AutoRestoreTitle when the save dialog is cancelled.
inline constexpr const char *AbortText = "作業を中断します．";
inline constexpr const char *AutoRestoreTitle = "＊＊＊自動復元処理＊＊＊";

inline constexpr const char *FreeSpaceUnknownText =
    "送り先のディスク空き容量が検査できません．\nこのまま処理を続行しますか？";
inline constexpr const char *ErrorNumberTitle = "エラー番号は：%d";
// Shown with NoSpaceTitle when CheckFreeSpace returns false.
inline constexpr const char *NoSpaceText = "指定されたドライブにはファイルを復元するのに\n十分は空き容量がありません";
inline constexpr const char *NoSpaceTitle = "＊＊＊ドライブ容量エラー＊＊＊";

// Shown with InterruptedTitle after JoinPieces returns false.
inline constexpr const char *InterruptedText = "復元作業が中断されました";
inline constexpr const char *InterruptedTitle = "＊＊＊復元処理エラー＊＊＊";

inline constexpr const char *CreateErrorText = "復元用ファイルが開けません．";
inline constexpr const char *CreateErrorTitle = "ファイルオープンエラー";
inline constexpr const char *WrongDiskText = "このディスクは違います．\n正しいディスクを入れて下さい";
inline constexpr const char *OpenErrorTitle = "オープンエラー";
inline constexpr const char *NoMemoryText = "ファイル復活用作業メモリーが不足しています．";
inline constexpr const char *NoMemoryTitle = "メモリー不足";
inline constexpr const char *WriteErrorText = "書き込みエラーが発生しました．";
inline constexpr const char *WriteErrorTitle = "書き込みエラー";
inline constexpr const char *InsertDiskTitle = "ディスク挿入";
inline constexpr const char *InsertErrorTitle = "ディスク挿入エラー";

inline constexpr const char *VerifyUnknownText =
    "ファイル情報の確認が出来ませんでした．\n正常に終了しているか確認して下さい";
inline constexpr const char *RestoreInfoTitle = "復元情報";
inline constexpr const char *SuccessText = "ＯＫ　無事ファイルが復元できました";
inline constexpr const char *FailureText = "Ｎｏ～！！　ファイルの復元に失敗しました．";
inline constexpr const char *FailureTitle = "復元エラー";

} // namespace RestoreTexts

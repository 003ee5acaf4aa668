#pragma once
// The texts of splitting a file from the palette's sepalate button, character for character.
// Message lines are joined by CR.

#include <QString>

namespace zuno::SplitTexts
{

inline const QString FilesOnly = QStringLiteral("ファイルの分割のみをサポートしています．");
inline const QString FitsOnOneFloppy =
    QStringLiteral("分割しようとしたファイルは，フロッピーディスク１枚に\r"
                   "収まる大きさです．　このまま作業を続行しても意味がありません！！\r"
                   "？？？？？？？？　作業を続行するのですか  ？？？？？？？？");
inline const QString DialogTitle = QStringLiteral("ファイルの分割");
inline const QString NotEnoughSpace = QStringLiteral("指定されたドライブの空き容量が足りません．\r"
                                                     "フロッピーの場合はフォーマットした\r"
                                                     "新しいフロッピーを入れて下さい.");
inline const QString ProgramNotCreated = QStringLiteral("自動解凍プログラムを作成できませんでした．\r"
                                                        "＊＊＊＊＊　作業を中断します．＊＊＊＊＊");
inline const QString DriveNotReady = QStringLiteral("ドライブの準備ができていません．");

// FileSeparateGo's results.
inline const QString NoBuffer = QStringLiteral("コピーするためのバッファー領域がメモリー上に確保できません\r"
                                               "幾つかのソフトを終了してメモリーを確保して下さい");
inline const QString ReadOpenFailed = QStringLiteral("読み込みファイルのオープンに失敗しました");
inline const QString WriteOpenFailed = QStringLiteral("書き込みファイルのオープンに失敗しました");
inline const QString ReadFailed = QStringLiteral("読み込みファイルの読み込みに失敗しました");
inline const QString PieceWriteFailed = QStringLiteral("分割ファイルの書き込みに失敗しました");
inline const QString SplitCancelled = QStringLiteral("分割処理がキャンセルされました．");
inline const QString InternalError = QStringLiteral("プログラムのバグによる致命的なエラーが発生しました");
inline const QString InsertFirstDisk = QStringLiteral("No:1（一番最初）のディスクを入れて下さい！");

// Writing the information file on disk 1.
inline const QString NotFirstDisk =
    QStringLiteral("これはNo:1ディスクではありません\rNo:1のディスクを入れて下さい！！");
inline const QString ReallyEnd = QStringLiteral("復元に必要な情報ファイルが作成できませんでした．\r"
                                                "このまま終わると自動復元できなくなります．\r"
                                                "本当に終了してもよろしいのですね？");
inline const QString InfoNotCreated = QStringLiteral("復元.iniファイルが作成できませんでした．"); // after the base

// Our own: a name of the set would be the file being split.
inline const QString SetNameIsSource =
    QStringLiteral("分割するファイル自身と同じ名前になるため，この名前では分割できません．");

} // namespace zuno::SplitTexts

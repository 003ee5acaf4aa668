#pragma once
// The texts of protecting and restoring from the palette's Ango button, character for character.
// Message lines are joined by CR.

#include <QString>

namespace zuno::ProtectTexts
{

inline const QString LoadFailed = QStringLiteral("ファイルのロードに失敗しました．");
inline const QString CannotProcess =
    QStringLiteral("このファイルは暗号化ファイルの可能性がありますが，\r"
                   "名前が変えられている．又は，内容に手が加えられている可能性があります\r"
                   "このままでは，処理できません");

// The six-line confirmation before protecting.
inline const QString ConfirmProtectedName = QStringLiteral("暗号化ファイル名:");
inline const QString ConfirmExtension = QStringLiteral("ファイル拡張子  :");
inline const QString ConfirmAttributes = QStringLiteral("ファイル属性    :");
inline const QString ConfirmSize = QStringLiteral("ファイルサイズ  :");
inline const QString ConfirmPassword = QStringLiteral("パスワード      :********");

// Form4 while the library works.
inline const QString ProtectingFile = QStringLiteral("暗号化処理中です：　処理ファイル[ ");
inline const QString ProtectingCaption = QStringLiteral("暗号化処理中　( ");
inline const QString RestoringFile = QStringLiteral("解読処理中です：　処理ファイル[ ");
inline const QString RestoringCaption = QStringLiteral("解読処理中");

// AngoGo's results.
inline const QString AngoOpenFailed = QStringLiteral("ファイルのオープンに失敗しました");
inline const QString AngoTargetFailed = QStringLiteral("暗号化ファイルを開けませんでした");
inline const QString AngoHeaderFailed = QStringLiteral("ヘッダ情報が書き込めませんでした");
inline const QString AngoBodyFailed = QStringLiteral("暗号化処理中にエラーが発生しました");
inline const QString AngoDoneTitle = QStringLiteral("暗号化");
inline const QString AngoDone = QStringLiteral("正常に暗号化できました．");

// UnAngoGo's results (full-width digits except in ERR2, as the messages have always read).
inline const QString UnAngoDoneTitle = QStringLiteral("解読");
inline const QString UnAngoDone = QStringLiteral("正常に復元できました．\r暗号ファイルを消去しますか？");
inline const QString UnAngoErr1 = QStringLiteral("暗号ファイルが開けませんでした．(ERR１)");
inline const QString UnAngoErr2 = QStringLiteral("復元ファイルが開けませんでした.(ERR2)");
inline const QString UnAngoErr5 = QStringLiteral("復元化の途中でエラーが発生しました．(Err５)");
inline const QString UnAngoErr6 = QStringLiteral("復元化の途中でエラーが発生しました．(Err６)");
inline const QString UnAngoErr7 = QStringLiteral("パスワードが違います(Err７)");
inline const QString UnAngoErr8 = QStringLiteral("暗号化の解読がうまくいっていない可能性があります");

// Our own: a file the protected format cannot describe is refused before anything is written.
inline const QString TooLarge = QStringLiteral("このファイルは大きすぎるため暗号化できません．\r"
                                               "暗号化できるのは 999999999 バイトまでのファイルです．");
// Our own: existing files are replaced only after this question (their paths come first, a line each).
inline const QString ReplaceQuestion = QStringLiteral("は既に存在します．上書きしてもよろしいですか？");

} // namespace zuno::ProtectTexts

#pragma once
// The password window "パスワードﾞ入力". Protecting asks twice and compares the two entries in full;
// restoring (opened with the marker "eotxj" in EnteredPassword) asks once. The accepted password,
// at most 8 printable half-width ASCII characters, is left in EnteredPassword; the empty text means
// the person gave up, and closing the window counts as giving up in both modes.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuno
{

class Platform;

class Form5 : public QDialog
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("パスワードﾞ入力");
    inline static const QString PswOkCaption = QStringLiteral("確　　　定");
    inline static const QString Label1Caption =
        QStringLiteral("最大８文字までです．日本語は使えません半角英数字で入力");
    // Said where the person decides: the scramble keeps a file from casual reading, no more.
    inline static const QString NoteCaption =
        QStringLiteral("※この保護は気軽に読まれるのを防ぐだけのもので，暗号化ではありません．"
                       "秘密のファイルには gpg や age を使って下さい．");
    inline static const QString RestoreMarker = QStringLiteral("eotxj");
    inline static const QString EnterAgain = QStringLiteral("もう一度，同じパスワードを入力して下さい");
    inline static const QString Mismatch = QStringLiteral("パスワードが一致しません\r再入力して下さい");
    inline static const QString Cancelled = QStringLiteral("作業を中断しました");
    inline static const QString NotAscii =
        QStringLiteral("パスワードには半角の英数字と記号（８文字まで）だけが使えます．\r"
                       "日本語や全角の文字は使えません．");
    // The window's size in twips.
    static constexpr int WidthTwips = 4500;
    static constexpr int HeightTwips = 2700;

    // Form_Load: the state starts afresh from EnteredPassword (empty: protect; the marker: restore).
    Form5(QString &enteredPassword, Platform &platform, QWidget *parent = nullptr);

    void PswOk_Click();
    // The close box and Escape: the person gave up.
    void reject() override;

    QLineEdit *PassWordText = nullptr;
    QPushButton *PswOk = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *NoteLabel = nullptr;

    bool AwaitingFirstEntry = true;
    QString FirstEntry;
    QString SingleEntryMarker;

  private:
    void clearEntry();

    QString &m_enteredPassword;
    Platform &m_platform;
};

} // namespace zuno

#pragma once
// The backup window "定期ﾊﾞｯｸｱｯﾌﾟ": three backup sets, each a destination folder and a list of files
// and folders, filled by drops, stored with "条   件   登   録" in BACKUPn.ZBD, and copied by the
// backup and restore runs. It stays on top, is not modal, and minimises itself around its messages
// and during a run. While it is open the palette does not minimise itself.
//
// Every Qt event goes to a named handler (Command8_Click, BackUpListview1_OLEDragDrop, ...) that
// tests call directly; the sets and the runs are widget-free (backup/core).

#include "extension/backup/core/BackupSet.h"
#include "platform/Platform.h"

#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

namespace zuno
{

class BackupRunner;
class ExpandForm;

class BackUpForm : public QWidget
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("定期ﾊﾞｯｸｱｯﾌﾟ");
    inline static const QString NotAFolderMessage =
        QStringLiteral("ここには，ディレクトリ（フォルダ）を指定して下さい");
    inline static const QString DropFailedMessage = QStringLiteral("データの取得に失敗しました！");
    // Paths with a line break cannot be stored in a set file (one value per line).
    inline static const QString UnstorablePathMessage = QStringLiteral("改行を含む名前は登録できません。");
    // The drag-enter sound of the destination area.
    inline static const QString DragSound = QStringLiteral("Drag.Wav");
    // Size of the client area in twips.
    static constexpr int WidthTwips = 5685;
    static constexpr int HeightTwips = 5250;

    // "ファイル１" .. "ファイル３" (full-width digits).
    static QString setIndicator(int setNumber);
    // "ファイル2を保存しますか？" (one ASCII digit).
    static QString saveQuestion(int setNumber);

    explicit BackUpForm(ExpandForm &palette);
    ~BackUpForm() override;

    // Load steps, once when the window is created: stops the palette's idle timer, resets the
    // confirmation answers, shows set 1 and puts the window on top at its place.
    void Form_Load();
    // The window closes: the palette's idle timer runs again. Nothing is saved.
    void Form_Unload();

    // --- Handlers ---------------------------------------------------------------------------------
    void Command2_Click(); // set 1
    void Command4_Click(); // set 2
    void Command3_Click(); // set 3
    void Command8_Click(); // save the set shown
    void Command1_Click(); // remove the selected entries
    void Command7_Click(); // clear destination and list
    void Command6_Click(); // close
    void Command5_Click(); // backup run
    void Fukugen_Click();  // restore run
    void BackUpListview1_OLEDragDrop(const QMimeData *data);
    void Frame2_OLEDragDrop(const QMimeData *data);
    void Text1_OLEDragDrop(const QMimeData *data);
    // state 0 = the drag enters.
    void Frame2_OLEDragOver(int state);
    void Text1_OLEDragOver(int state);

    void LoadBackupSet();
    void SaveBackupSet();

    // --- State --------------------------------------------------------------------------------------
    int SetNumber = 1;
    bool ConfirmOverwrite = true;
    // The entries in list order; the list box shows their paths.
    const QList<BackupEntry> &entries() const { return m_entries; }
    bool running() const { return m_running; }

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QListWidget *BackUpListview1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command3 = nullptr;
    QWidget *Picture1 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Fukugen = nullptr;
    QPushButton *Command6 = nullptr;

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void createControls();
    void connectControls();
    void showSet(int setNumber);
    void appendEntry(const BackupEntry &entry);
    void removeEntry(int index);
    void destinationDrop(const QMimeData *data);
    void playDragSound(int state);
    // The window minimises itself, the box is shown, and the window comes back.
    MsgAnswer messageMinimised(const QString &text, MsgStyle style);
    void minimise();
    void restore();
    // Runs `run` with the controls locked, so that no second run or edit starts meanwhile.
    void runLocked(const std::function<void(BackupRunner &)> &run);
    QString setFilePath() const;

    ExpandForm &m_palette;
    QList<BackupEntry> m_entries;
    bool m_running = false;

    friend class BackupRunWindows;
};

} // namespace zuno

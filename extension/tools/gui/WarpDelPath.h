#pragma once
// The removal window of the warp folders: row i of List1 shows warp menu entry i (row 0 the removal
// entry itself, which never goes). Delete removes the selected folders and keeps list and menu one
// to one; the window stays open until closed.

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zuno
{

class ExpandForm;

class WarpDelPath : public QDialog
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("ワープパス削除一覧");
    static constexpr int WidthTwips = 5760;
    static constexpr int HeightTwips = 3556;

    explicit WarpDelPath(ExpandForm &palette);

    void Command1_Click();
    void Command2_Click();

    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;
    QGroupBox *Frame1 = nullptr;

  private:
    void fillList();

    ExpandForm &m_palette;
};

} // namespace zuno

#pragma once
// The list of the items held by the drag stock, one row each in drop order.

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace zuno
{

class DragInfoListForm : public QDialog
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("ドラッグ情報一覧");

    explicit DragInfoListForm(const QStringList &items, QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;

  private:
    void Form_Load(const QStringList &items);
};

} // namespace zuno

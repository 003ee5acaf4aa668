#pragma once
// The notice shown while a total size is being worked out.

#include <QWidget>

class QLabel;

namespace zuno
{

class Form7 : public QWidget
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("容量確認");
    inline static const QString Notice = QStringLiteral("＊＊＊　容量確認中　＊＊＊");

    explicit Form7(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
};

} // namespace zuno

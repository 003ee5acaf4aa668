#pragma once
// The splash window shown while the launcher loads its files: the program's name, what it is, the
// versions of the launcher and the extension program, and the platform.

#include <QWidget>

class QLabel;

namespace zuno
{

class frmSplash : public QWidget
{
  public:
    explicit frmSplash(QWidget *parent = nullptr);

    static constexpr int WidthPixels = 368;
    static constexpr int HeightPixels = 228;

    QLabel *lbname = nullptr;
    QLabel *company = nullptr;
    QLabel *ver = nullptr;
    QLabel *plat = nullptr;
    QLabel *imgLogo = nullptr;
};

} // namespace zuno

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

    // Shows the window and draws it once the window system has put it on the screen (waiting at
    // most `timeoutMs`): start-up then holds the event loop while it reads the files, so a splash
    // that is only asked to show would stay blank until start-up is over.
    void showOnScreen(int timeoutMs = 500);

    QLabel *lbname = nullptr;
    QLabel *company = nullptr;
    QLabel *ver = nullptr;
    QLabel *plat = nullptr;
    QLabel *imgLogo = nullptr;
};

} // namespace zuno

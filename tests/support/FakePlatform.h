#pragma once
// The desktop for tests of our windows: FakeDesktop, and modal windows and pop-up menus as a person
// meets them: a modal window is shown while its scripted answer works it, and recorded by its title;
// a pop-up menu is recorded by the texts of its actions.

#include "support/FakeDesktop.h"

namespace zuno
{

class FakePlatform : public FakeDesktop
{
  public:
    std::vector<QString> dialogTitles;  // window titles of the modal windows run, in order
    std::vector<QStringList> menuTexts; // texts of the pop-up menus' actions, one list per pop-up

    int execDialog(QDialog &dialog) override;
    QAction *popupMenu(QMenu &menu, const QPoint &globalPos) override;
};

} // namespace zuno

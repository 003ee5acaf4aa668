#pragma once
// Connects the launcher window to its main popup menu and its options window: fills mnuIconMain,
// runs the extension-program command at start-up when StartExWithLauncher is set, keeps the idle
// timer silent while the options window is open, and reloads the window when the options are
// confirmed (both files written, then the whole start-up again, which reads them back).
//
// One instance per window, a child of it, made by the window's constructor.

#include "launcher/core/LauncherMenus.h"

#include <QObject>

namespace zuno
{

class Form8;
class RancherForm;

class RancherMenus : public QObject
{
  public:
    explicit RancherMenus(RancherForm &form);

    LauncherMenus &commands() { return m_commands; }

    // "Unload the launcher window and show it again": writes both files from the model, then runs
    // the start-up again, which reads them back and applies them. When the files cannot be written
    // (the message has been shown) the window keeps running with the values it holds, so the
    // confirmed settings are not replaced by the older ones still on disk.
    void reloadLauncherWindow();

  private:
    // The options window, run modally through the desktop.
    void showOptionsWindow(QPoint topLeftTwips);

    RancherForm &m_form;
    LauncherMenus m_commands;
};

} // namespace zuno

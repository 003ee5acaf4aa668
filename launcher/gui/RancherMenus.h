#pragma once
// Connects the launcher window to its main popup menu and its options window: fills mnuIconMain,
// runs the extension-program command at start-up when StartExWithLauncher is set, keeps the idle
// timer silent while the options window is open, and reloads the window when the options are
// confirmed (both files written, then the whole start-up again, which reads them back).
//
// One instance per window, a child of it; install() is called once by the window's constructor.

#include "launcher/core/LauncherMenus.h"

#include <QObject>

#include <functional>

namespace zuno
{

class Form8;
class RancherForm;

class RancherMenus : public QObject
{
  public:
    static RancherMenus *install(RancherForm &form);
    // The instance installed on `form`, or nothing.
    static RancherMenus *of(RancherForm &form);

    LauncherMenus &commands() { return m_commands; }

    // Shows the options window modally and returns its result. Tests put what a person does in
    // the window here instead.
    std::function<int(Form8 &)> runOptionsWindow;

    // "Unload the launcher window and show it again": writes both files from the model, then runs
    // the start-up again, which reads them back and applies them. When the files cannot be written
    // (the message has been shown) the window keeps running with the values it holds, so the
    // confirmed settings are not replaced by the older ones still on disk.
    void reloadLauncherWindow();

  private:
    explicit RancherMenus(RancherForm &form);
    void showOptionsWindow(QPoint topLeftTwips);

    RancherForm &m_form;
    LauncherMenus m_commands;
};

} // namespace zuno

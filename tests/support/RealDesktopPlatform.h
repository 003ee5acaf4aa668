#pragma once
// FakePlatform for end-to-end tests: boxes, dialogs and menus are still answered from scripts, but
// programs really start (the tests check the child processes) and icons come from the real desktop
// files, both through the real QtPlatform. Starts are recorded with their real result.

#include "platform/QtPlatform.h"
#include "support/FakePlatform.h"

namespace zuno
{

class RealDesktopPlatform : public FakePlatform
{
  public:
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory) override
    {
        const bool started = m_real.startProgram(program, arguments, workingDirectory);
        starts.push_back({program, arguments, workingDirectory, started});
        return started;
    }
    QIcon fileIcon(const QString &path) override { return m_real.fileIcon(path); }

  private:
    QtPlatform m_real{QStringLiteral("test")};
};

} // namespace zuno

// zunorun: the launcher panel. Its program folder (the folder of this executable) holds zuno.prg,
// zunorun.ini and the sounds.
#include "launcher/gui/RancherForm.h"
#include "platform/DisplayPlatform.h"
#include "platform/QtPlatform.h"
#include "platform/SessionEnd.h"

#include <QApplication>

int main(int argc, char **argv)
{
    zuno::preferX11UnderWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zunorun"));
    zuno::QtPlatform::prepareApplication(app);

    zuno::QtPlatform platform(zuno::RancherForm::programTitle());
    zuno::RancherForm form(platform, QCoreApplication::applicationDirPath());
    if (form.Form_Load() != zuno::RancherForm::StartResult::Running)
        return 0;
    // Before the window shows: once it can be seen, SIGTERM, SIGHUP and the session's end close it,
    // which saves.
    const zuno::SessionEnd sessionEnd(form);
    form.show();
    return QApplication::exec();
}

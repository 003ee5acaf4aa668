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
    form.show();
    const zuno::SessionEnd sessionEnd(form); // SIGTERM, SIGHUP and the session's end close the window, which saves
    return QApplication::exec();
}

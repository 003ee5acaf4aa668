// zunoex: the file-tools palette. It runs only when the launcher starts it with its start token, and
// only once per user.
#include "extension/palette/core/StartToken.h"
#include "extension/palette/core/SystemKeyLookup.h"
#include "extension/palette/gui/ExpandForm.h"

#include "platform/DisplayPlatform.h"
#include "platform/QtPlatform.h"
#include "platform/SessionEnd.h"

#include <QApplication>

int main(int argc, char **argv)
{
    zuno::preferX11UnderWayland();
    QApplication app(argc, argv);
    zuno::QtPlatform::prepareApplication(app);

    zuno::QtPlatform platform(zuno::RestingCaption);
    zuno::SystemKeyLookup keys;
    zuno::ExpandForm form(platform, keys, QCoreApplication::applicationDirPath());
    if (!form.Form_Load(zuno::commandLineOf(QCoreApplication::arguments())))
        return 0;
    // Before the window shows: once it can be seen, SIGTERM, SIGHUP and the session's end close it,
    // which saves.
    const zuno::SessionEnd sessionEnd(form);
    form.show();
    return app.exec();
}

// The launcher's start-up exactly as zunorun runs it (program folder = this executable's folder),
// stopped after the panel's first paint.
#include "FirstPaint.h"
#include "launcher/gui/RancherForm.h"
#include "platform/QtPlatform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const long long launch = argc > 1 ? std::atoll(argv[1]) : 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zunorun"));
    zuno::QtPlatform::prepareApplication(app);

    zuno::QtPlatform platform(zuno::RancherForm::programTitle());
    zuno::RancherForm form(platform, QCoreApplication::applicationDirPath());
    if (form.Form_Load() != zuno::RancherForm::StartResult::Running)
        return 1;
    FirstPaint probe(form.Picture1, launch);
    form.show();
    return QApplication::exec();
}

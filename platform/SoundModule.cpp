// The sound player, built as a module of its own (libzuno_sound.so in the program folder) so that
// the programs load Qt Multimedia only when the first sound plays, not at every start.
#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

extern "C" __attribute__((visibility("default"))) void zunoPlaySound(const char *utf8Path)
{
    static QHash<QString, QSoundEffect *> effects; // kept for the life of the process, like the sounds
    const QString path = QString::fromUtf8(utf8Path);
    if (!QFileInfo::exists(path))
        return;
    QSoundEffect *effect = effects.value(path);
    if (!effect) {
        effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(path));
        effects.insert(path, effect);
    }
    effect->play();
}

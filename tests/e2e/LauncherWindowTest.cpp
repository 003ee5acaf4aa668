// The launcher's window under a window manager: the title bar offers no maximising (and a maximise
// asked for anyway leaves the grid alone), and the window stands where zuno.prg says, its frame's
// top-left corner at the saved place, at the first start and after the options window reloads it
// with 常に手前に表示 turned off.
#include "DesktopFixture.h"
#include "ProgramWindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

namespace zuno::test
{
namespace
{

class LauncherWindow : public DesktopFixture
{
  protected:
    // zuno.prg with the window at (left, top) pixels (15 twips each at 96 DPI), the default grid
    // and one blank; zunorun.ini with 常に手前に表示 as given.
    void writeFiles(QPoint topLeft, bool alwaysOnTop)
    {
        const auto line = [](const QString &value) { return '"' + value.toUtf8() + "\"\r\n"; };
        QByteArray prg;
        for (const QString &value :
             {QStringLiteral(" %1").arg(topLeft.y() * 15), QStringLiteral(" %1").arg(topLeft.x() * 15),
              QStringLiteral(" 1"), QStringLiteral("True"), QStringLiteral(" 1"), QStringLiteral(" 10"),
              QStringLiteral(" 2"), QStringLiteral(" 20000"), QStringLiteral(" False"), QString(), QString(), QString(),
              QString(), QStringLiteral("1")})
            prg += line(value);
        writeFile(QStringLiteral("program/zuno.prg"), prg);
        QByteArray ini;
        for (bool value : {true, alwaysOnTop, false, false, false, false})
            ini += line(value ? QStringLiteral("True") : QStringLiteral(" False"));
        writeFile(QStringLiteral("program/zunorun.ini"), ini);
    }

    // What an X tool prints about the session's windows.
    QString run(const QString &tool, const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x->display());
        process.setProcessEnvironment(env);
        process.start(tool, arguments);
        process.waitForFinished(10000);
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    // A property of a window as xprop prints it ("NAME(TYPE) = values").
    QString property(const QString &id, const QString &name) const
    {
        return run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, name});
    }

    // The window's inside on the screen, as the X server has it (xwininfo's absolute corner).
    QRect inside(const QString &id) const
    {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const auto value = [&info](const char *key) {
            const qsizetype at = info.indexOf(QLatin1String(key));
            return at < 0 ? -1 : info.mid(at + qstrlen(key)).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        };
        return QRect(value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
                     value("Height:"));
    }

    // The top-left corner of the window's frame (title bar and border included), on the screen.
    QPoint frameTopLeft(const QString &id) const
    {
        // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
        const QString extents = property(id, QStringLiteral("_NET_FRAME_EXTENTS")).section(QLatin1Char('='), 1);
        const QStringList values = extents.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (values.size() != 4)
            throw DesktopStepFailed(QStringLiteral("no frame extents on the launcher: ") + extents);
        return inside(id).topLeft() - QPoint(values[0].trimmed().toInt(), values[2].trimmed().toInt());
    }

    // The frame's corner once it has settled at `expected` (or the last one seen).
    QPoint settledFrameTopLeft(const QString &id, QPoint expected) const
    {
        QPoint seen;
        for (int i = 0; i < 30; ++i) {
            seen = frameTopLeft(id);
            if (seen == expected)
                break;
            QThread::msleep(100);
        }
        return seen;
    }

    void exitThroughTheMenu(const QString &panel, QProcess &launcher)
    {
        x->click(panel, launcher::pageButtonMenuPoint());
        window(launcher::popupMenu());
        x->pressKeys({QStringLiteral("Up"), QStringLiteral("Return")});
        ASSERT_TRUE(waitForExit(launcher)) << "the launcher is still running after 終了";
    }
};

TEST_F(LauncherWindow, TheTitleBarOffersNoMaximisingAndTheGridStays)
{
    writeFiles(QPoint(300, 200), false);
    QProcess &launcher = startLauncher();
    const QString panel = window(launcher::panel());
    const QRect before = inside(panel);
    ASSERT_EQ(before.size(), QSize(404, 84));

    // The window asks for no maximise button and no maximise function (_MOTIF_WM_HINTS: flags,
    // functions, decorations, ...; function 0x10 and decoration 0x40 are maximising, 0x1 all).
    const QStringList hints =
        property(panel, QStringLiteral("_MOTIF_WM_HINTS")).section(QLatin1Char('='), 1).split(QLatin1Char(','));
    ASSERT_GE(hints.size(), 3) << hints.join(QLatin1Char(',')).toStdString();
    const uint functions = hints[1].trimmed().toUInt(nullptr, 16);
    const uint decorations = hints[2].trimmed().toUInt(nullptr, 16);
    EXPECT_EQ(functions & 0x11u, 0u) << functions;
    EXPECT_EQ(decorations & 0x41u, 0u) << decorations;
    EXPECT_NE(functions & 0x08u, 0u) << functions; // it can still be minimised

    // Openbox offers maximising all the same: a double click on the title bar, and its maximise key.
    const QPoint titleBar = before.topLeft() + QPoint(before.width() / 2, -8);
    x->xdotool({QStringLiteral("mousemove"), QString::number(titleBar.x()), QString::number(titleBar.y())});
    x->xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    x->key(panel, {QStringLiteral("super+Up")});
    QThread::msleep(1000);
    // The window is back at its grid's size (openbox puts it back within a pixel or two).
    const QRect after = inside(panel);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_LE((after.topLeft() - before.topLeft()).manhattanLength(), 4);
    EXPECT_FALSE(property(panel, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("MAXIMIZED")));

    ASSERT_NO_FATAL_FAILURE(exitThroughTheMenu(panel, launcher));
    const QStringList prg = readLines(programFile(QStringLiteral("zuno.prg")));
    ASSERT_GE(prg.size(), 9);
    EXPECT_EQ(prg[5], QStringLiteral("\" 10\""));
    EXPECT_EQ(prg[6], QStringLiteral("\" 2\""));
}

TEST_F(LauncherWindow, TheFrameStandsWhereZunoPrgSaysAlsoAfterTheOptionsReload)
{
    const QPoint place(300, 200);
    writeFiles(place, true);
    QProcess &launcher = startLauncher();
    const QString panel = window(launcher::panel());
    EXPECT_EQ(settledFrameTopLeft(panel, place), place);

    // オプション設定 from the main menu; 常に手前に表示 (ticked) is turned off and 設定 pressed.
    x->click(panel, launcher::pageButtonMenuPoint());
    window(launcher::popupMenu());
    x->pressKeys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    const QString options = window({QStringLiteral("ランチャー オプション設定"), {}, QStringLiteral("zunorun"), true});
    // Check1 at 120, 240 twips (1935 x 300); 設定 at 3810, 3450 (1365 x 375).
    x->click(options, QPoint((120 + 400) / 15, (240 + 150) / 15));
    x->click(options, QPoint((3810 + 1365 / 2) / 15, (3450 + 375 / 2) / 15));
    waitUntilGone(options, QStringLiteral("the options window"));

    QThread::msleep(500);
    const QString reloaded = window(launcher::panel());
    EXPECT_EQ(settledFrameTopLeft(reloaded, place), place);
    ASSERT_NO_FATAL_FAILURE(exitThroughTheMenu(reloaded, launcher));
    const QStringList prg = readLines(programFile(QStringLiteral("zuno.prg")));
    ASSERT_GE(prg.size(), 2);
    EXPECT_EQ(prg[0], QStringLiteral("\" 3000\""));
    EXPECT_EQ(prg[1], QStringLiteral("\" 4500\""));
    const QStringList ini = readLines(programFile(QStringLiteral("zunorun.ini")));
    ASSERT_EQ(ini.size(), 6);
    EXPECT_EQ(ini[1], QStringLiteral("\" False\""));
}

TEST_F(LauncherWindow, TheSplashIsOnTheScreenWhileTheFilesLoad)
{
    // zuno.prg is a pipe: start-up waits in its read, with the splash up, until the test writes it.
    const QString prg = programFile(QStringLiteral("zuno.prg"));
    writeFiles(QPoint(40, 40), false);
    const QByteArray content = readFile(prg);
    ASSERT_TRUE(QFile::remove(prg));
    ASSERT_EQ(::mkfifo(QFile::encodeName(prg).constData(), 0600), 0);
    QProcess &launcher = startLauncher();
    const QString splash = window({{}, {}, QStringLiteral("zunorun"), {}});
    QThread::msleep(500);

    // The splash at the screen's centre less 2760 x 1710 twips (1024 x 768: 328, 270), drawn: its
    // grey inside its border, and its name in dark letters.
    const QString shot = QStringLiteral(ZUNO_E2E_SCREENSHOT_DIR "/LauncherWindow-splash.png");
    QDir().mkpath(QStringLiteral(ZUNO_E2E_SCREENSHOT_DIR));
    ASSERT_TRUE(x->screenshot(shot));
    const QImage screen(shot);
    const QPoint corner(328, 270);
    EXPECT_EQ(screen.pixel(corner + QPoint(3, 120)), qRgb(192, 192, 192));
    EXPECT_EQ(screen.pixel(corner + QPoint(364, 20)), qRgb(192, 192, 192));
    int dark = 0;
    for (int y = 34; y < 70; ++y)
        for (int x = 112; x < 352; ++x)
            dark += qGray(screen.pixel(corner + QPoint(x, y))) < 80 ? 1 : 0;
    EXPECT_GT(dark, 200) << "the splash's name ズノランチャー is not drawn";

    // The files arrive: the panel comes and the splash goes.
    {
        QFile pipe(prg);
        ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
        pipe.write(content);
    }
    const QString panel = window(launcher::panel());
    waitUntilGone(splash, QStringLiteral("the splash"));
    ASSERT_NO_FATAL_FAILURE(exitThroughTheMenu(panel, launcher));
}

} // namespace
} // namespace zuno::test

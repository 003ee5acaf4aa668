/*
 * Builds the fixed-size splash panel by hand: a grey palette, a raised box frame, the logo picture
 * and four labels whose pointers stay in public fields. showOnScreen then makes sure the panel is
 * actually drawn before start-up blocks the event loop.
 */
#include "launcher/gui/frmSplash.h"

#include "launcher/gui/LauncherPictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QThread>
#include <QWindow>

namespace zuno
{

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The frame is inset 6 pixels on every side, so with 368 × 228 it covers 356 × 216 starting at
    // (6, 6).
    setFixedSize(WidthPixels, HeightPixels);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(palette);

    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    frame->setLineWidth(2);
    frame->setGeometry(6, 6, WidthPixels - 12, HeightPixels - 12);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LauncherPictures::splashLogo());
    imgLogo->setGeometry(28, 40, 64, 64);

    // Each label is created as a child of the window with its object name, point size and weight
    // set, and returned so the caller can keep it in its field.
    const auto makeLabel = [this](const char *name, const QString &text, QRect geometry, int pointSize, bool bold) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
        label->setGeometry(geometry);
        return label;
    };
    lbname = makeLabel("lbname", QStringLiteral("ズノランチャー"), QRect(112, 34, 240, 36), 20, true);
    company = makeLabel("company", QStringLiteral("御手軽簡易ランチャー"), QRect(112, 76, 240, 24), 11, false);
    ver =
        makeLabel("ver", QStringLiteral("ランチャー Ver1.30A 拡張機能  Ver1.40A"), QRect(28, 130, 320, 22), 10, false);
    plat = makeLabel("plat", QStringLiteral("For Windows95"), QRect(28, 164, 320, 22), 10, false);
}

void frmSplash::showOnScreen(int timeoutMs)
{
    show();
    QElapsedTimer waited;
    waited.start();
    // A window manager maps the window in its own time; the mouse and keys wait for the panel.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::usleep(500);
    }
    // Unlike update(), repaint() paints at once; the following processEvents lets the window
    // system take the painted contents.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace zuno

/*
 * Implements Platform with Qt's standard widgets. For message boxes, the classic style code is
 * split into button bits and icon bits, turned into Qt buttons and an icon, and the clicked button
 * is mapped back to a classic answer. The single-instance lock lives in a member for as long as
 * the object. The twip conversions come from the primary screen's logical DPI.
 */
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDrag>
#include <QFileDialog>
#include <QFont>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTranslator>

namespace zuno
{

QtPlatform::QtPlatform(QString programTitle) : m_programTitle(std::move(programTitle)) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::prepareApplication(QApplication &app)
{
    // The translator is parented to the application, so it lives as long as the application does;
    // if the Japanese catalogue is not found it is not installed, and Qt's English button texts
    // remain.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);

    // Our texts are Japanese: asking for a Japanese face first spares every label a fallback search.
    QFont font = QApplication::font();
    // Qt uses the first family in the list that is installed; the application's previous family
    // comes last as the final fallback.
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("VL Gothic"), font.family()});
    QApplication::setFont(font);

    // Without a desktop session Qt knows no icon theme; the installed Adwaita/hicolor themes serve.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

static QMessageBox::StandardButtons buttonsFor(int style)
{
    // The low three bits choose the buttons. Codes 2, 3 and 5 are handled here as well, although
    // MsgStyle does not name them; any other value gives a single OK button.
    switch (style & 7) {
    case 1:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 2:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case 3:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
        return QMessageBox::Yes | QMessageBox::No;
    case 5:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

static QMessageBox::Icon iconFor(int style)
{
    // Bits 0x10 to 0x40 choose the icon. For example, style 36 gives Yes and No buttons (36 & 7 =
    // 4) with the Question icon (36 & 0x70 = 32).
    switch (style & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

static MsgAnswer answerFor(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    // Cancel, Abort, Retry and Ignore all come back as Cancel.
    default:
        return MsgAnswer::Cancel;
    }
}

MsgAnswer QtPlatform::messageBox(const QString &text, MsgStyle style, const QString &title)
{
    QString shown = text;
    // CRLF has to be replaced before the lone CRs, otherwise each CRLF would turn into two line
    // breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int code = styleCode(style);
    QMessageBox box(iconFor(code), title.isEmpty() ? m_programTitle : title, shown, buttonsFor(code));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Ctrl+C copies the title and the text, so that a message can be pasted into a mail or a bug
    // report (Qt's own boxes do not do this here).
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, &box, [&box] {
        QGuiApplication::clipboard()->setText(box.windowTitle() + QLatin1Char('\n') + box.text());
    });
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    if (clicked == QMessageBox::NoButton) // closed from the title bar
        return buttonsOf(style) == MsgStyle::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    return answerFor(clicked);
}

std::optional<QString> QtPlatform::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    // `ok` is false only when the dialog is cancelled, so an empty text that the user confirmed is
    // still returned rather than treated as a cancel.
    const QString text = QInputDialog::getText(nullptr, title.isEmpty() ? m_programTitle : title, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtPlatform::saveFileDialog(const QString &title, const QString &initialPath, const QString &filter)
{
    // Qt returns an empty string when the dialog is cancelled, which is what Platform promises.
    return QFileDialog::getSaveFileName(nullptr, title, initialPath, filter);
}

int QtPlatform::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

QAction *QtPlatform::popupMenu(QMenu &menu, const QPoint &globalPos)
{
    return menu.exec(globalPos);
}

Qt::DropAction QtPlatform::runDrag(QDrag &drag, Qt::DropActions supported, Qt::DropAction preferred)
{
    return drag.exec(supported, preferred);
}

bool QtPlatform::acquireSingleInstance(const QString &programName)
{
    // The runtime location is the per-user runtime directory; where Qt can give none, the
    // temporary folder holds the lock.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The QLockFile is kept in a member so the lock is held for the platform's lifetime; a second
    // call replaces it, and destroying the old QLockFile releases the old lock.
    m_instanceLock = std::make_unique<QLockFile>(dir + QLatin1Char('/') + programName + QLatin1String(".lock"));
    m_instanceLock->setStaleLockTime(0); // only a lock whose owner has died is stale
    // A timeout of 0 makes tryLock return at once instead of waiting for the other instance.
    return m_instanceLock->tryLock(0);
}

QSize QtPlatform::screenSizePixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 × 768 screen is assumed.
    return screen ? screen->size() : QSize(1024, 768);
}

static double twipsPerPixel(double dpi)
{
    // There are 1440 twips to an inch, so 96 dpi gives 15 twips per pixel and 120 dpi gives 12; a
    // DPI of zero or below falls back to 15.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double QtPlatform::twipsPerPixelX()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0);
}

double QtPlatform::twipsPerPixelY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96.0);
}

} // namespace zuno

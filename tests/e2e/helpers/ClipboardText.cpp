// zuno_e2e_clipboard: prints the clipboard's text and ends. The desktop tests copy a message box's
// text with Ctrl+C (as a person can) and read it back with this, to check what the box says.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return 0;
}

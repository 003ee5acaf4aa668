// The floor for any Qt Widgets program: an empty window of the launcher's default size. With
// "--japanese-label" after the launch stamp the window shows one Japanese label, the floor for any
// program whose window shows Japanese text (the font lookup and the CJK face come with it).
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    const long long launch = argc > 1 ? std::atoll(argv[1]) : 0;
    const bool japaneseLabel = argc > 2 && std::strcmp(argv[2], "--japanese-label") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(404, 84);
    if (japaneseLabel)
        new QLabel(QStringLiteral("ズノランチャー"), &window);
    FirstPaint probe(&window, launch);
    window.show();
    return QApplication::exec();
}

// The floor for any Qt Widgets program: an empty window of the launcher's default size.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    const long long launch = argc > 1 ? std::atoll(argv[1]) : 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(404, 84);
    FirstPaint probe(&window, launch);
    window.show();
    return QApplication::exec();
}

/*
 * A small window of its own, kept above other windows, that shows a drive icon beside the
 * size-check notice.
 */
#include "extension/tools/gui/Form7.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace zuno
{

// Qt::Window makes it a separate window even though it has a parent, and the stays-on-top hint
// keeps it above other windows.
Form7::Form7(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(Caption);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    Label1 = new QLabel(Notice, this);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(Label1);
}

} // namespace zuno

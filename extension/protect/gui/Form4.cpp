/*
 * Builds the progress window from fixed twip sizes converted to pixels through the platform, and
 * gives runs a small set of calls over it: placement, caption and file text, showing or hiding
 * DedEnd, pumping events, and reading or clearing the palette's AbortRequested. Closing has two
 * paths: unload() raises m_unloading so that closeEvent lets its close through, while any other
 * close is turned into the DedEnd question.
 */
#include "extension/protect/gui/Form4.h"

#include "extension/palette/gui/ExpandForm.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace zuno
{

Form4::Form4(ExpandForm &palette) : QWidget(&palette, Qt::Window | Qt::WindowStaysOnTopHint), m_palette(palette)
{
    setObjectName(QStringLiteral("Form4"));
    // Closing only hides the window; the object lives on until its owner destroys it, so a run can
    // keep it as a local.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(Caption);

    const double tx = palette.platform().twipsPerPixelX();
    const double ty = palette.platform().twipsPerPixelY();
    // Twips to pixels, rounded: 6120 twips at 15 twips per pixel gives 408 pixels, and 2790 gives
    // 186.
    const auto px = [](double twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); };
    setFixedSize(px(WidthTwips, tx), px(HeightTwips, ty));

    Label1 = new QLabel(Label1Caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(240, tx), px(240, ty), px(5640, tx), px(300, ty));

    // Long paths wrap inside the window instead of widening it.
    FileCpMvName = new QLabel(this);
    FileCpMvName->setObjectName(QStringLiteral("FileCpMvName"));
    FileCpMvName->setWordWrap(true);
    FileCpMvName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FileCpMvName->setGeometry(px(240, tx), px(600, ty), px(5640, tx), px(1200, ty));

    DedEnd = new QPushButton(DedEndCaption, this);
    DedEnd->setObjectName(QStringLiteral("DedEnd"));
    DedEnd->setGeometry(px(2280, tx), px(1920, ty), px(1560, tx), px(450, ty));
    connect(DedEnd, &QPushButton::clicked, this, &Form4::DedEnd_Click);
}

Form4::~Form4() = default;

void Form4::showAtTwips(int leftTwips, int topTwips)
{
    const double tx = m_palette.platform().twipsPerPixelX();
    const double ty = m_palette.platform().twipsPerPixelY();
    move(static_cast<int>(std::lround(leftTwips / tx)), static_cast<int>(std::lround(topTwips / ty)));
    showWithoutBlocking();
}

void Form4::showWithoutBlocking()
{
    show();
    raise();
}

void Form4::setFileText(const QString &text)
{
    FileCpMvName->setText(text);
}

QString Form4::fileText() const
{
    return FileCpMvName->text();
}

void Form4::setDedEndVisible(bool visible)
{
    DedEnd->setVisible(visible);
}

bool Form4::dedEndVisible() const
{
    // isHidden() rather than isVisible(): the button counts as shown even while the window itself
    // is hidden or not yet shown.
    return !DedEnd->isHidden();
}

void Form4::pumpEvents()
{
    QCoreApplication::processEvents();
}

bool Form4::abortRequested() const
{
    return m_palette.AbortRequested;
}

void Form4::clearAbortRequest()
{
    m_palette.AbortRequested = false;
}

void Form4::DedEnd_Click()
{
    // This only sets the flag; nothing is stopped here.
    if (m_palette.platform().messageBox(AbortQuestion, MsgStyle::YesNo | MsgStyle::Question) == MsgAnswer::Yes)
        m_palette.AbortRequested = true;
}

void Form4::closeEvent(QCloseEvent *event)
{
    // The run owns the window and unloads it when it ends; a person closing it means "stop", which
    // is asked like DedEnd, and only while stopping is possible.
    if (m_unloading) {
        event->accept();
        return;
    }
    event->ignore();
    if (dedEndVisible())
        DedEnd_Click();
}

void Form4::unload()
{
    // The flag is raised only around close(), so closeEvent accepts this one close and goes back
    // to refusing the close box afterwards.
    m_unloading = true;
    close();
    m_unloading = false;
}

} // namespace zuno

// The real message box: Ctrl+C copies its title and text to the clipboard, and the box keeps waiting
// for its answer.
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

TEST(MessageBoxCopy, CtrlCCopiesTitleAndTextAndTheAnswerStillCounts)
{
    QGuiApplication::clipboard()->clear();
    QtPlatform platform(QStringLiteral("ZunoTest"));
    QString copiedWhileOpen;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // Shortcuts work in the active window, as the box is when it pops up on a desktop.
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copiedWhileOpen = QGuiApplication::clipboard()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const MsgAnswer answer = platform.messageBox(QStringLiteral("一行目\r二行目"), MsgStyle::YesNo | MsgStyle::Question,
                                                 QStringLiteral("確認"));
    EXPECT_EQ(copiedWhileOpen, QStringLiteral("確認\n一行目\n二行目"));
    EXPECT_EQ(answer, MsgAnswer::No);
}

} // namespace
} // namespace zuno

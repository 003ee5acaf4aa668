#pragma once
// The overwrite confirmation: a source file and the existing destination side by side (name, date,
// size) with three answers: overwrite, do not overwrite, stop all copying. Each button only hides
// the window, which ends the caller's modal show; the window is never unloaded, so one instance
// lives beside the palette for the program's life and keeps its answers and texts between uses.
//
// A copy run uses it so:
//     CpMvMsgForm &confirm = CpMvMsgForm::of(palette);
//     confirm.showFiles(CopyFileFacts::of(source), CopyFileFacts::of(destination));
//     confirm.ask(palette.platform());        // modal; returns OverwriteAnswer
//     if (confirm.CopyCancelled) ...          // the stop button was pressed

#include "extension/tools/core/CopyFileFacts.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuno
{

class Platform;

class CpMvMsgForm : public QDialog
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("コピーメッセイジウインドウ");
    // The answers kept in OverwriteAnswer.
    static constexpr qint16 Overwrite = 1;
    static constexpr qint16 DoNotOverwrite = 2;
    static constexpr qint16 StopAll = -1;

    explicit CpMvMsgForm(QWidget *parent = nullptr);

    // The program's one window, a hidden child of the main window, made when first asked for.
    static CpMvMsgForm &of(QWidget &mainWindow);

    // Step 1 of the protocol: the six texts.
    void showFiles(const CopyFileFacts &base, const CopyFileFacts &dest);
    // Step 2: shows the window modally; when it returns, OverwriteAnswer holds the answer (unchanged
    // when the window was closed another way).
    qint16 ask(Platform &platform);

    void objOverWrite_Click();
    void objNotOverWirte_Click();
    void objCancel_Click();

    // Program-wide answers: 1 overwrite, 2 do not overwrite, -1 stop the whole job (the backup window
    // also stores 6 and -1 here before and between runs).
    qint16 OverwriteAnswer = 0;
    // Set by the stop button; cleared by the backup window when it loads.
    bool CopyCancelled = false;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *objBaseFileName = nullptr;
    QLabel *objBaseFileDate = nullptr;
    QLabel *objBaseFileSize = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *objDestFileName = nullptr;
    QLabel *objDestFileDate = nullptr;
    QLabel *objDestFileSize = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *objOverWrite = nullptr;
    QPushButton *objNotOverWirte = nullptr;
    QPushButton *objCancel = nullptr;
    QLabel *Picture1 = nullptr;

  private:
    void answer(qint16 value);
};

} // namespace zuno

#pragma once
// The progress window "操作中", shared by the palette's long runs (protect and restore, the total
// size, the backup and restore runs). It shows what is being worked on in FileCpMvName; its DedEnd
// button asks whether to stop and, on Yes, sets the palette's program-wide AbortRequested, which the
// run reads after each step and clears.
//
// A run creates the window, shows it without blocking, updates its caption and file text, lets
// pending events run (pumpEvents) so that repainting and DedEnd are served, and destroys it at the
// end. Runs whose work cannot be interrupted hide DedEnd for that time.

#include <QString>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QPushButton;

namespace zuno
{

class ExpandForm;

class Form4 : public QWidget
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("操作中");
    inline static const QString Label1Caption = QStringLiteral("処理中のファイル：　");
    inline static const QString DedEndCaption = QStringLiteral("取り消し");
    inline static const QString AbortQuestion = QStringLiteral("処理を中断してもよろしいのですね！？");
    // The window's size in twips; the runs place it at offsets of half of it from the screen centre.
    static constexpr int WidthTwips = 6120;
    static constexpr int HeightTwips = 2790;

    explicit Form4(ExpandForm &palette);
    ~Form4() override;

    // Places the window's top-left corner at a position in twips (the runs give it as an offset from
    // ScreenCenterX/Y) and shows it without blocking.
    void showAtTwips(int leftTwips, int topTwips);
    // Shows it where it is, without blocking (the backup runs do not place it).
    void showWithoutBlocking();
    // Hides it at the end of a run (destroying it does the same).
    void unload();

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    // The current file, in FileCpMvName.
    void setFileText(const QString &text);
    QString fileText() const;
    // Hidden while a run cannot be interrupted.
    void setDedEndVisible(bool visible);
    bool dedEndVisible() const;

    // Lets pending window events run (repaint, a click on DedEnd).
    static void pumpEvents();
    // The palette's AbortRequested, set by DedEnd; the run clears it.
    bool abortRequested() const;
    void clearAbortRequest();

    // Asks whether to stop; Yes sets AbortRequested.
    void DedEnd_Click();

    QLabel *Label1 = nullptr;
    QLabel *FileCpMvName = nullptr;
    QPushButton *DedEnd = nullptr;

  protected:
    // The close box works as DedEnd while that is shown; only unload() closes the window.
    void closeEvent(QCloseEvent *event) override;

  private:
    ExpandForm &m_palette;
    bool m_unloading = false;
};

} // namespace zuno

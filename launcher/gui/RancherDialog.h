#pragma once
// The registration dialog: the user confirms or edits one entry's title, startup file and folder.
// The caller fills the three boxes, places the dialog and shows it modally. "登　　録" emits
// registerRequested(); the caller's registration step reads the boxes and calls unload(). Cancel
// (also Escape and the window's close button) discards the boxes, unloads the dialog and emits
// cancelled(), after which the caller releases its layout hold and restarts its idle timer.
// Texts that the registration file cannot hold (a double quote, CR or LF) are refused with a message
// and the dialog stays open.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuno
{

class Platform;

class RancherDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit RancherDialog(Platform &platform, QWidget *parent = nullptr);

    // Moves the window to a position given in twips on the screen.
    void moveTwips(double left, double top);
    int twipsToPixelsX(double twips) const;
    int twipsToPixelsY(double twips) const;

    // The box that holds text the registration file cannot store, or nullptr when all three can.
    QLineEdit *unstorableBox() const;

    // Closes the dialog after the caller's registration step.
    void unload();

    // Named event handlers; the widgets' events call them.
    void Command4_Click();
    void Command5_Click();
    void TitleText_GotFocus();
    void SpeaceText_GotFocus();
    void AppliText_GotFocus();

    QGroupBox *Frame2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *TitleText = nullptr;
    QLineEdit *SpeaceText = nullptr;
    QLineEdit *AppliText = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;

    static QString caption() { return QStringLiteral("ﾗﾝﾁｬｰ設定ﾀﾞｲｱﾛｸﾞ"); }
    static QString registerCaption() { return QStringLiteral("登　　録"); }
    static QString unstorableMessage();

  signals:
    void registerRequested();
    void cancelled();

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QLineEdit *makeBox(const QString &text, const QRect &twips);
    QLabel *makeLabel(const QString &text, const QRect &twips);
    void placeInFrame(QWidget *widget, const QRect &twips);

    Platform &m_platform;
    double m_twipsX;
    double m_twipsY;
    bool m_closing = false;
};

} // namespace zuno

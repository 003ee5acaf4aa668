#pragma once
// The launcher's options window ("ランチャー オプション設定"): edits the eight launcher settings.
// Its controls start from the model each time it is built; "設定" (Command1) stores every value
// into the model and asks the owner to reload the launcher window, which saves and reads back the
// launcher's files and applies them; "キャンセル" (Command2) changes nothing. The window has its
// designed size (7050 x 3885 twips) and every control its designed place, converted with the
// screen's twips per pixel; hiding the delay controls moves nothing. Delay text that is not
// a whole number of seconds is refused with a message and the window stays open.

#include <QDialog>
#include <QRect>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuno
{

class LauncherModel;
class Platform;

class Form8 : public QDialog
{
    Q_OBJECT

  public:
    // `reloadLauncherWindow` runs when the user confirms, after the model holds the new values.
    // `owner` is the launcher window; the options window first opens just below and right of it.
    Form8(Platform &platform, LauncherModel &model, std::function<void()> reloadLauncherWindow,
          QWidget *owner = nullptr);

    // Places the window's top-left corner at a screen position in twips.
    void moveToTwips(QPoint topLeftTwips);

    // Event handlers (the buttons' and options' clicks call these).
    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();

    // Controls, named as the launcher's code refers to them.
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QWidget *Picture1 = nullptr;
    QRadioButton *Option5 = nullptr;
    QRadioButton *Option6 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check3 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check4 = nullptr;
    QCheckBox *Check5 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    // The message shown when the delay box does not hold a whole number of seconds.
    static const QString BadDelayMessage;

  private:
    void buildControls();
    // A rectangle given in twips, in pixels of this screen.
    QRect pixelRect(int left, int top, int width, int height) const;
    void showShrinkControls(bool visible);

    Platform &m_platform;
    LauncherModel &m_model;
    std::function<void()> m_reloadLauncherWindow;
};

} // namespace zuno

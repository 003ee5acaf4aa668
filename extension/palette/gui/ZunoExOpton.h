#pragma once
// The palette's options box: sound effects, always on top and the idle minutes (1 to 10) after which
// the palette minimises itself. OK ("設   定") gives the chosen options to the caller, which stores
// them and reloads the palette; ｷｬﾝｾﾙ changes nothing.

#include "extension/palette/core/ExtensionOptions.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuno
{

class ZunoExOpton : public QDialog
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("拡張機能   オプション設定");

    // Its size and places are in twips, converted with the screen's twips per pixel (15 at 96 DPI).
    ZunoExOpton(const ExtensionOptions &current, QWidget *parent = nullptr, double twipsPerPixelX = 15.0,
                double twipsPerPixelY = 15.0);

    void Option1_Click();
    void Option2_Click();
    void OKButton_Click();
    void NoButton_Click();

    // The options chosen with OK; nothing after Cancel or before a choice.
    const std::optional<ExtensionOptions> &chosenOptions() const { return m_result; }

    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *NoButton = nullptr;

  private:
    void Form_Load(const ExtensionOptions &current);

    std::optional<ExtensionOptions> m_result;
};

} // namespace zuno

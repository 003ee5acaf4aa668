#pragma once
// The split window "ファイルの分割". It reads as one sentence: split the file into pieces of 1.2MB or
// 1.4Mb; on floppies this needs MaISu disks. The piece sizes behind the two captions are 1 100 000
// and 1 300 000 bytes; before a choice the window splits into 1 200 000-byte pieces. "次に進む＞"
// asks where to put the set and hands the chosen base to the split run.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace zuno
{

class ExpandForm;

class FileSeparateForm : public QDialog
{
    Q_OBJECT
  public:
    inline static const QString Caption = QStringLiteral("ファイルの分割");
    static constexpr int WidthTwips = 5550;
    static constexpr int HeightTwips = 2836;

    // Loaded with the file's name and size; `runSplit` gets the base chosen in the save dialog.
    FileSeparateForm(ExpandForm &palette, const QString &sourcePath, int64_t sourceSize,
                     std::function<void(const QString &base)> runSplit);

    void obj12MB_Click();
    void obj14MB_Click();
    void SeparateNextStep_Click();
    void SeparateCancel_Click();
    // Ends the window (the split finished, failed or was given up).
    void unloadWindow();

    int32_t SplitUnit;

    QLabel *Label4 = nullptr;
    QRadioButton *obj12MB = nullptr;
    QRadioButton *obj14MB = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *MaISu = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *SepatateFileNameBox = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *SeparateFileSize = nullptr;
    QPushButton *SeparateNextStep = nullptr;
    QPushButton *SeparateCancel = nullptr;

  private:
    void chooseUnit(int32_t unit);

    ExpandForm &m_palette;
    QString m_sourcePath;
    int64_t m_sourceSize;
    std::function<void(const QString &)> m_runSplit;
};

} // namespace zuno

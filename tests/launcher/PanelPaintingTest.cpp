// The panel is checked on a grabbed image: every face, the page button, icons, the substitute
// picture and blanks must sit at their exact pixel positions.
#include "launcher/gui/RancherForm.h"

#include "launcher/gui/LauncherPictures.h"
#include "support/LauncherFileFixture.h"
#include "support/RealDesktopPlatform.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zuno;
using namespace zuno::test;

namespace
{

const QRgb IconRed = qRgb(220, 0, 0);

class PanelPaintingTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    RealDesktopPlatform platform;
    QString iconDesktopFile;

    void SetUp() override
    {
        // A program with an icon of its own: a desktop file whose Icon is a plain red square.
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(IconRed);
        const QString png = dir.filePath(QStringLiteral("red.png"));
        ASSERT_TRUE(red.save(png));
        iconDesktopFile = QStringLiteral("red.desktop");
        writeFile(dir.filePath(iconDesktopFile),
                  "[Desktop Entry]\nType=Application\nName=Red\nExec=true\nIcon=" + png.toUtf8() + "\n");
    }

    // Entries by kind: 'I' an entry with an icon, 'S' a titled entry whose file is missing (the
    // substitute), 'B' a blank.
    std::unique_ptr<RancherForm> start(const QString &kinds, int firstShown = 1, int columns = 10, int rows = 2)
    {
        QStringList lines;
        int n = 0;
        for (QChar kind : kinds) {
            ++n;
            if (kind == QLatin1Char('I'))
                lines += entryLines(QStringLiteral("赤"), dir.path(), iconDesktopFile, n);
            else if (kind == QLatin1Char('S'))
                lines += entryLines(QStringLiteral("無い"), dir.path(), QStringLiteral("missing-program"), n);
            else
                lines += entryLines(QString(), QString(), QString(), n);
        }
        Header header;
        header.count = QLatin1Char(' ') + QString::number(n);
        header.firstShown = QLatin1Char(' ') + QString::number(firstShown);
        header.columns = QLatin1Char(' ') + QString::number(columns);
        header.rows = QLatin1Char(' ') + QString::number(rows);
        writeFile(dir.filePath(QStringLiteral("zuno.prg")), valueLines(header.lines() + lines));
        writeFile(dir.filePath(QStringLiteral("zunorun.ini")), defaultSettings());
        auto form = std::make_unique<RancherForm>(platform, dir.path());
        EXPECT_EQ(form->Form_Load(), RancherForm::StartResult::Running);
        return form;
    }

    static QImage grab(RancherForm &form)
    {
        return form.Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The 40 x 39 block of a cell's face as it should look with `icon` (if any) drawn on it.
    static QImage expectedCell(const QPixmap &face, const QImage &icon = QImage())
    {
        QImage cell = face.toImage().convertToFormat(QImage::Format_RGB32);
        if (!icon.isNull()) {
            QPainter p(&cell);
            p.drawImage(4, 4, icon);
        }
        return cell;
    }

    static QImage redIcon()
    {
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(IconRed);
        return red;
    }

    static ::testing::AssertionResult cellIs(const QImage &panel, int columns, int cell, const QImage &expected)
    {
        const int x = cell % columns * 40 + 2;
        const int y = cell / columns * 40 + 2;
        const QImage block = panel.copy(x, y, 40, 39);
        if (block == expected)
            return ::testing::AssertionSuccess();
        for (int dy = 0; dy < 39; ++dy)
            for (int dx = 0; dx < 40; ++dx)
                if (block.pixel(dx, dy) != expected.pixel(dx, dy))
                    return ::testing::AssertionFailure()
                           << "cell " << cell << " differs first at face pixel (" << dx << ", " << dy
                           << "): " << std::hex << block.pixel(dx, dy) << " instead of " << expected.pixel(dx, dy);
        return ::testing::AssertionFailure() << "cell " << cell << " differs";
    }
};

// A desktop that counts how often each file's icon is asked for.
class CountingDesktop : public RealDesktopPlatform
{
  public:
    QIcon fileIcon(const QString &path) override
    {
        ++lookups[path];
        return RealDesktopPlatform::fileIcon(path);
    }
    QHash<QString, int> lookups;
};

// A full 40 x 40 grid whose entries all start one program: its icon is read once, and only the
// cells on the screen are drawn until the window is moved so that the others come into sight.
TEST_F(PanelPaintingTest, AFullGridReadsEachFileOnceAndDrawsWhatIsOnTheScreen)
{
    CountingDesktop counting;
    QStringList lines;
    for (int n = 1; n <= 1599; ++n)
        lines += entryLines(QStringLiteral("赤"), dir.path(), iconDesktopFile, n);
    Header header;
    header.top = QStringLiteral(" 0");
    header.left = QStringLiteral(" 0");
    header.count = QStringLiteral(" 1599");
    header.columns = QStringLiteral(" 40");
    header.rows = QStringLiteral(" 40");
    writeFile(dir.filePath(QStringLiteral("zuno.prg")), valueLines(header.lines() + lines));
    writeFile(dir.filePath(QStringLiteral("zunorun.ini")), defaultSettings());
    RancherForm form(counting, dir.path());
    ASSERT_EQ(form.Form_Load(), RancherForm::StartResult::Running);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const QString program = dir.filePath(iconDesktopFile);
    EXPECT_EQ(counting.lookups.value(program), 1);
    const QRect screen = form.screen()->geometry();
    ASSERT_LT(screen.width(), 1604) << "the screen must be smaller than the panel";
    const QImage red = expectedCell(LauncherPictures::ImageList2_1(), redIcon());
    EXPECT_TRUE(cellIs(grab(form), 40, 1, red));
    EXPECT_FALSE(cellIs(grab(form), 40, 1599, red)); // beyond the screen's right and bottom edges

    // Moved up and left, the far corner comes into sight and is drawn; the icon is not read again.
    form.move(screen.topLeft() - QPoint(1000, 1000));
    EXPECT_TRUE(cellIs(grab(form), 40, 1599, red));
    EXPECT_TRUE(cellIs(grab(form), 40, 1, red)); // drawn before, kept
    EXPECT_EQ(counting.lookups.value(program), 1);
    form.hide();
}

TEST_F(PanelPaintingTest, FacesPageButtonIconSubstituteAndBlank)
{
    auto form = start(QStringLiteral("ISB"));
    const QImage panel = grab(*form);
    ASSERT_EQ(panel.size(), QSize(404, 84));

    const QImage face = expectedCell(LauncherPictures::ImageList2_1());
    const QImage page = expectedCell(LauncherPictures::ImageLIst2_2());
    ASSERT_NE(face, page);
    EXPECT_TRUE(cellIs(panel, 10, 0, page));
    EXPECT_TRUE(cellIs(panel, 10, 1, expectedCell(LauncherPictures::ImageList2_1(), redIcon())));
    EXPECT_TRUE(
        cellIs(panel, 10, 2, expectedCell(LauncherPictures::ImageList2_1(), LauncherPictures::ImageList1().toImage())));
    EXPECT_TRUE(cellIs(panel, 10, 3, face)); // a blank is a bare face
    for (int cell = 4; cell < 20; ++cell)
        EXPECT_TRUE(cellIs(panel, 10, cell, face));

    // The icon covers exactly column * 40 + 6 to + 37.
    EXPECT_EQ(panel.pixel(46, 6), IconRed);
    EXPECT_EQ(panel.pixel(77, 37), IconRed);
    EXPECT_NE(panel.pixel(45, 6), IconRed);
    EXPECT_NE(panel.pixel(78, 37), IconRed);
    EXPECT_NE(panel.pixel(46, 5), IconRed);
    EXPECT_NE(panel.pixel(46, 38), IconRed);

    // Around the faces only the panel shows: the two-pixel margin, the row below each face, the right edge.
    const QRgb background = LauncherPictures::panelBackground().rgb();
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 50), QPoint(100, 1), QPoint(100, 41), QPoint(402, 30),
                           QPoint(403, 83), QPoint(200, 81)})
        EXPECT_EQ(panel.pixel(p), background) << p.x() << "," << p.y();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("( 1 )  ZunoRancher"));
}

TEST_F(PanelPaintingTest, PagesShowTheirEntriesAndNothingBeyond)
{
    // 25 entries on a 5 x 2 grid: one page shows 9 entries.
    const QString kinds = QStringLiteral("SSSSSSIBBSSSSSSSSSSSSSSSI");
    const QImage face = expectedCell(LauncherPictures::ImageList2_1());
    const QImage icon = expectedCell(LauncherPictures::ImageList2_1(), redIcon());
    const QImage substitute = expectedCell(LauncherPictures::ImageList2_1(), LauncherPictures::ImageList1().toImage());
    const struct {
        int firstShown;
        const char *cells; // cells 1 to 9: I icon, S substitute, F bare face
    } pages[] = {
        {1, "SSSSSSIFF"},  // entries 1-9
        {7, "IFFSSSSSS"},  // entries 7-15
        {17, "SSSSSSSSI"}, // entries 17-25
        {20, "SSSSSIFFF"}, // entries 20-25, then past the end
        {30, "FFFFFFFFF"}, // scrolled past the last entry
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.firstShown);
        auto form = start(kinds, page.firstShown, 5, 2);
        const QImage panel = grab(*form);
        ASSERT_EQ(panel.size(), QSize(204, 84));
        EXPECT_TRUE(cellIs(panel, 5, 0, expectedCell(LauncherPictures::ImageLIst2_2())));
        for (int cell = 1; cell <= 9; ++cell) {
            const char kind = page.cells[cell - 1];
            EXPECT_TRUE(cellIs(panel, 5, cell, kind == 'I' ? icon : kind == 'S' ? substitute : face));
        }
        EXPECT_EQ(form->windowTitle(), QStringLiteral("( %1 )  ZunoRancher").arg(page.firstShown));
    }
}

TEST_F(PanelPaintingTest, NarrowingTheWindowRedrawsTheSmallerGrid)
{
    auto form = start(QStringLiteral("SSSSSSSI"));
    form->Form_Resize(QSize(172, 114)); // 4 columns
    const QImage panel = grab(*form);
    ASSERT_EQ(panel.size(), QSize(164, 84));
    const QImage substitute = expectedCell(LauncherPictures::ImageList2_1(), LauncherPictures::ImageList1().toImage());
    // Entry 4 moves from the first row to the second.
    EXPECT_TRUE(cellIs(panel, 4, 4, substitute));
    EXPECT_TRUE(cellIs(panel, 4, 7, substitute));

    form->Form_Resize(QSize(252, 154)); // 6 x 3: grows, every new cell is drawn too
    const QImage grown = grab(*form);
    ASSERT_EQ(grown.size(), QSize(244, 124));
    EXPECT_TRUE(cellIs(grown, 6, 8, expectedCell(LauncherPictures::ImageList2_1(), redIcon())));
    EXPECT_TRUE(cellIs(grown, 6, 17, expectedCell(LauncherPictures::ImageList2_1())));
}

} // namespace

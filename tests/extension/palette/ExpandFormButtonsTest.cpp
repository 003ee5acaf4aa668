// The palette's common button behaviour: hover captions, pressed looks, drag-enter activation, drops.
#include "PaletteFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace zuno
{
namespace
{

class ExpandFormButtonsTest : public test::PaletteFixture
{
};

struct Caption {
    PaletteButton id;
    const char *caption;
};

// Written out here on purpose, not taken from the button table.
const Caption HoverCaptions[] = {
    {PaletteButton::ranch, "ズノﾗﾝﾁｬｰ拡張機能 [ ズノランチャー ]"},
    {PaletteButton::backup, "ズノﾗﾝﾁｬｰ拡張機能  [ BackUp ]"},
    {PaletteButton::dragstok, "ズノﾗﾝﾁｬｰ拡張機能  [ ﾄﾞﾗｯｸﾞ待機無し ]"},
    {PaletteButton::DragStockP, "ズノﾗﾝﾁｬｰ拡張機能  [ ﾄﾞﾗｯｸﾞ待機中 ]"},
    {PaletteButton::Ango, "ズノﾗﾝﾁｬｰ拡張機能  [ 暗号化 ]"},
    {PaletteButton::sepalate, "ズノﾗﾝﾁｬｰ拡張機能 [ ファイル分割 ]"},
    {PaletteButton::Sysinfo, "ズノﾗﾝﾁｬｰ拡張機能 [ システム情報 ]"},
    {PaletteButton::CopyAndRename, "ズノﾗﾝﾁｬｰ拡張機能  [ 名前を変えてコピー ]"},
    {PaletteButton::FFVolume, "ズノﾗﾝﾁｬｰ拡張機能  [ ﾌｫﾙﾀﾞ,ﾌｧｲﾙ総容量計算 ]"},
    {PaletteButton::Warp, "ズノﾗﾝﾁｬｰ拡張機能 [ ワープ ]"},
    {PaletteButton::ShortCut, "ズノﾗﾝﾁｬｰ拡張機能 [ システムショートカット作成 ]"},
    {PaletteButton::MyOption, "ズノﾗﾝﾁｬｰ拡張機能 [ オプション設定 ]"},
    {PaletteButton::Myhelp, "ズノﾗﾝﾁｬｰ拡張機能 [ HELP ]"},
};

void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    const QPointF local(10, 10);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button,
                      type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(ExpandFormButtonsTest, HoverCaptionsOfAllButtonsCharacterForCharacter)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    for (const Caption &c : HoverCaptions) {
        palette.Picture1_MouseMove();
        ASSERT_EQ(palette.windowTitle(), QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能"));
        // A real mouse move over the picture, as Qt delivers it.
        sendMouse(palette.image(c.id), QEvent::MouseMove);
        EXPECT_EQ(palette.windowTitle(), QString::fromUtf8(c.caption)) << paletteButton(c.id).name;
    }
    sendMouse(palette.Picture1, QEvent::MouseMove);
    EXPECT_EQ(palette.windowTitle(), QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能"));
}

TEST_F(ExpandFormButtonsTest, ClickButtonsShowTheirPressedImageWhileHeld)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    const PaletteButton clickButtons[] = {PaletteButton::ranch, PaletteButton::backup,   PaletteButton::Sysinfo,
                                          PaletteButton::Warp,  PaletteButton::MyOption, PaletteButton::Myhelp};
    for (PaletteButton id : clickButtons) {
        QLabel *pressed = palette.pressedImage(id);
        ASSERT_NE(pressed, nullptr) << paletteButton(id).name;
        EXPECT_EQ(pressed->objectName(), QString::fromLatin1(paletteButton(id).pressedName));
        EXPECT_TRUE(palette.image(id)->isVisible());

        palette.button_MouseDown(id);
        EXPECT_FALSE(palette.image(id)->isVisible()) << paletteButton(id).name;
        EXPECT_TRUE(pressed->isVisible());
        // The pressed look differs from the resting picture.
        EXPECT_NE(pressed->pixmap().toImage(), palette.image(id)->pixmap().toImage());

        platform.sounds.clear();
        if (id == PaletteButton::MyOption)
            QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        palette.button_MouseUp(id);
        EXPECT_TRUE(palette.image(id)->isVisible()) << paletteButton(id).name;
        ASSERT_FALSE(platform.sounds.empty()) << paletteButton(id).name;
        EXPECT_EQ(platform.sounds.front(), dir.filePath("kinou.wav"));
    }
}

TEST_F(ExpandFormButtonsTest, ImagesUnderAButtonDoNotShowThroughIt)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    for (const PaletteButtonInfo &info : paletteButtons()) {
        QWidget *under = info.id == PaletteButton::dragstok ? palette.image(PaletteButton::DragStockP)
                                                            : palette.pressedImage(info.id);
        if (!under || info.id == PaletteButton::DragStockP)
            continue;
        const QRect place = palette.image(info.id)->geometry();
        const QImage withImageUnder = palette.Picture1->grab(place).toImage();
        under->hide();
        const QImage alone = palette.Picture1->grab(place).toImage();
        under->show();
        EXPECT_EQ(withImageUnder, alone) << info.name;
    }
}

TEST_F(ExpandFormButtonsTest, RealPressAndReleaseRunTheButton)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    sendMouse(palette.image(PaletteButton::Warp), QEvent::MouseButtonPress, Qt::RightButton); // any button
    EXPECT_TRUE(palette.image(PaletteButton::Warp)->isHidden());
    // The release reaches the pressed image that now shows.
    sendMouse(palette.pressedImage(PaletteButton::Warp), QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_FALSE(palette.image(PaletteButton::Warp)->isHidden());
    ASSERT_EQ(platform.menuTexts.size(), 1u); // the warp menu popped up
    EXPECT_EQ(platform.menuTexts[0], QStringList{QStringLiteral("ワープ登録削除")});
    EXPECT_EQ(platform.sounds.size(), 1u);

    // A release elsewhere still belongs to the pressed button and runs nothing else.
    sendMouse(palette.image(PaletteButton::Myhelp), QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(palette.image(PaletteButton::ranch), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(palette.image(PaletteButton::Myhelp)->isHidden());
    EXPECT_EQ(platform.messageTexts(), QStringList{QStringLiteral("ヘルプファイルが見付かりません")});
    EXPECT_TRUE(platform.starts.empty()); // the launcher button did not run
}

TEST_F(ExpandFormButtonsTest, DropButtonsHaveNoPressedLook)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    for (PaletteButton id : {PaletteButton::Ango, PaletteButton::sepalate, PaletteButton::CopyAndRename,
                             PaletteButton::FFVolume, PaletteButton::ShortCut, PaletteButton::dragstok}) {
        EXPECT_EQ(palette.pressedImage(id), nullptr);
        palette.button_MouseDown(id);
        EXPECT_TRUE(palette.image(id)->isVisible());
        palette.button_MouseUp(id);
    }
    EXPECT_TRUE(platform.sounds.empty());
}

std::unique_ptr<QMimeData> filesMime(const QStringList &paths)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    return mime;
}

bool sendDragEnter(QWidget *widget, const QMimeData *mime)
{
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

TEST_F(ExpandFormButtonsTest, DragEnteringADropButtonActivatesThePalette)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    const auto mime = filesMime({dir.filePath("a.txt")});
    for (PaletteButton id :
         {PaletteButton::dragstok, PaletteButton::Ango, PaletteButton::sepalate, PaletteButton::CopyAndRename,
          PaletteButton::FFVolume, PaletteButton::Warp, PaletteButton::ShortCut}) {
        palette.hide();
        EXPECT_TRUE(palette.image(id)->acceptDrops());
        EXPECT_TRUE(sendDragEnter(palette.image(id), mime.get())) << paletteButton(id).name;
        EXPECT_TRUE(palette.isVisible()) << paletteButton(id).name;
    }

    palette.hide();
    EXPECT_FALSE(sendDragEnter(palette.Picture1, mime.get())); // activation only, no drop on the strip
    EXPECT_TRUE(palette.isVisible());

    // The loaded drag stock takes drops but has no activation of its own; click buttons take none.
    palette.hide();
    EXPECT_TRUE(sendDragEnter(palette.image(PaletteButton::DragStockP), mime.get()));
    EXPECT_FALSE(palette.isVisible());
    EXPECT_FALSE(palette.image(PaletteButton::ranch)->acceptDrops());
    EXPECT_FALSE(palette.image(PaletteButton::MyOption)->acceptDrops());
}

// A tool that records what reaches it, attached to every drop button.
class RecordingTool : public PaletteTool
{
  public:
    RecordingTool(ExpandForm &palette, QStringList &calls, QStringList &lastPaths)
        : PaletteTool(palette), m_calls(calls), m_lastPaths(lastPaths)
    {
    }
    void drop(PaletteButton button, const QStringList &paths) override
    {
        m_calls.append(QString::fromLatin1(paletteButton(button).name));
        m_lastPaths = paths;
    }
    void click(PaletteButton button) override { m_calls.append(QStringLiteral("click ") + paletteButton(button).name); }

  private:
    QStringList &m_calls;
    QStringList &m_lastPaths;
};

TEST_F(ExpandFormButtonsTest, EachDropReachesItsOwnToolWithThePathsInOrder)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    QStringList calls;
    QStringList lastPaths;
    std::vector<PaletteButton> dropButtons;
    for (const PaletteButtonInfo &info : paletteButtons()) {
        if (info.acceptsDrop)
            dropButtons.push_back(info.id);
    }
    palette.attachTools(
        {{dropButtons, [&](ExpandForm &p) { return std::make_unique<RecordingTool>(p, calls, lastPaths); }}});
    const QStringList paths = {dir.filePath("b folder"), dir.filePath("a.txt"), dir.filePath("写真.jpg")};
    const auto mime = filesMime(paths);
    for (const PaletteButtonInfo &info : paletteButtons()) {
        if (!info.acceptsDrop)
            continue;
        lastPaths.clear();
        // Qt hands a drop only to the widget that accepted the drag's entry (tested above).
        EXPECT_TRUE(palette.button_Drop(info.id, mime.get()));
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls.last(), QString::fromLatin1(info.name));
        EXPECT_EQ(lastPaths, paths);
    }
    EXPECT_EQ(calls.size(), 8);

    // A drop that carries no local files reaches no tool.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/x"))});
    EXPECT_FALSE(palette.button_Drop(PaletteButton::Ango, &web));
    EXPECT_FALSE(palette.button_Drop(PaletteButton::ranch, mime.get())); // a click button takes no drop
    EXPECT_EQ(calls.size(), 8);

    // A click on a button with a tool goes to the tool, once.
    palette.attachTools({{{PaletteButton::backup},
                          [&](ExpandForm &p) { return std::make_unique<RecordingTool>(p, calls, lastPaths); }}});
    calls.clear();
    palette.button_MouseDown(PaletteButton::backup);
    palette.button_MouseUp(PaletteButton::backup);
    EXPECT_EQ(calls, QStringList{QStringLiteral("click backup")});
}

TEST_F(ExpandFormButtonsTest, ButtonPicturesAreDistinct32PixelIcons)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    QList<QImage> seen;
    for (const PaletteButtonInfo &info : paletteButtons()) {
        const QImage picture = palette.image(info.id)->pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(32, 32)) << info.name;
        for (const QImage &other : seen)
            EXPECT_NE(picture, other) << info.name;
        seen.append(picture);
    }
}

} // namespace
} // namespace zuno

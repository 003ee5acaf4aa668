// The palette's common button behaviour: hover captions, pressed looks, drag-enter activation, drops.
#include "PaletteFixture.h"

#include "extension/palette/core/SystemKeyLookup.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace zuno
{
namespace
{

class ExpandFormButtonsTest : public test::PaletteFixture
{
};

// Pairs a button with the exact window title that hovering over its picture must produce; the
// spacing before the bracket differs between entries and is compared as written.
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

// What the screen shows of a widget (or of a part of it), without alpha.
QImage shown(QWidget *widget, const QRect &part = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    // grab takes the whole widget when the rectangle keeps its default negative size, and
    // converting to RGB32 drops the alpha channel, so two grabs compare equal when their visible
    // colours match.
    return widget->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
}

void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    // The event sits at (10, 10) inside the widget, and its global position is mapped from that
    // same point so the two agree.
    const QPointF local(10, 10);
    // A move carries no held buttons, while a press or release carries the given button in both
    // the button and the buttons fields.
    QMouseEvent event(type, local, widget->mapToGlobal(local), button,
                      type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
    // sendEvent delivers at once, so the handler has run before this returns and the caller can
    // check the title straight after.
    QApplication::sendEvent(widget, &event);
}

TEST_F(ExpandFormButtonsTest, HoverCaptionsOfAllButtonsCharacterForCharacter)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    // Each round first moves over the bare strip so the title is back to the plain product name,
    // which proves every caption comes from its own button and not from the one before.
    for (const Caption &c : HoverCaptions) {
        palette.Picture1_MouseMove();
        ASSERT_EQ(palette.windowTitle(), QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能"));
        // A real mouse move over the picture, as Qt delivers it.
        sendMouse(palette.image(c.id), QEvent::MouseMove);
        EXPECT_EQ(palette.windowTitle(), QString::fromUtf8(c.caption)) << paletteButton(c.id).name;
    }
    // Moving back onto the strip, away from any button, clears the caption again.
    sendMouse(palette.Picture1, QEvent::MouseMove);
    EXPECT_EQ(palette.windowTitle(), QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能"));
}

TEST_F(ExpandFormButtonsTest, ClickButtonsShowTheirPressedImageWhileHeld)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    // Only the buttons acted on by a click; drop buttons have no pressed image, as a later test
    // checks.
    const PaletteButton clickButtons[] = {PaletteButton::ranch, PaletteButton::backup,   PaletteButton::Sysinfo,
                                          PaletteButton::Warp,  PaletteButton::MyOption, PaletteButton::Myhelp};
    for (PaletteButton id : clickButtons) {
        const char *name = paletteButton(id).name;
        QLabel *pressed = palette.pressedImage(id);
        ASSERT_NE(pressed, nullptr) << name;
        EXPECT_EQ(pressed->objectName(), QString::fromLatin1(paletteButton(id).pressedName));
        // The button's geometry is in the strip's coordinates, so grabbing that rectangle of the
        // strip shows whatever is on top at the button's place.
        const QRect place = palette.image(id)->geometry();
        const QImage resting = shown(palette.Picture1, place);
        // At rest the strip at that place looks exactly like the button's own picture, so nothing
        // else covers it.
        EXPECT_EQ(resting, shown(palette.image(id))) << name;

        palette.button_MouseDown(id);
        // The pressed look shows, and the button itself stays visible (it holds the mouse grab).
        const QImage held = shown(palette.Picture1, place);
        EXPECT_EQ(held, shown(pressed)) << name;
        // The pressed picture must differ from the resting one, otherwise the check above would
        // pass with nothing shown.
        EXPECT_NE(held, resting) << name;
        EXPECT_TRUE(palette.image(id)->isVisible()) << name;

        // Sounds are cleared just before the release, so any sound found afterwards was played by
        // the release.
        platform.sounds.clear();
        palette.button_MouseUp(id);
        EXPECT_EQ(shown(palette.Picture1, place), resting) << name;
        ASSERT_FALSE(platform.sounds.empty()) << name;
        // The sound file is looked up in the program folder, which for this fixture is the
        // temporary directory.
        EXPECT_EQ(platform.sounds.front(), dir.filePath("kinou.wav"));
    }
}

TEST_F(ExpandFormButtonsTest, ImagesUnderAButtonDoNotShowThroughIt)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    for (const PaletteButtonInfo &info : paletteButtons()) {
        // The picture that could show through: the loaded drag stock under dragstok, or the
        // pressed image under any other button; buttons with neither are skipped.
        QWidget *under = info.id == PaletteButton::dragstok ? palette.image(PaletteButton::DragStockP)
                                                            : palette.pressedImage(info.id);
        // DragStockP is skipped because it is itself the picture checked under dragstok.
        if (!under || info.id == PaletteButton::DragStockP)
            continue;
        const QRect place = palette.image(info.id)->geometry();
        // The button's place is grabbed with the picture below present and then hidden; equal
        // grabs mean the button fully covers what lies under it.
        const QImage withImageUnder = palette.Picture1->grab(place).toImage();
        under->hide();
        const QImage alone = palette.Picture1->grab(place).toImage();
        under->show();
        EXPECT_EQ(withImageUnder, alone) << info.name;
    }
}

TEST_F(ExpandFormButtonsTest, AnyMouseButtonWorksAndTheReleaseBelongsToThePressedButton)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    QWindow *window = palette.windowHandle();
    // (16, 16) is the middle of a 32-pixel picture, mapped into the palette's coordinates because
    // QTest sends these events to the top-level window.
    const auto centre = [&](PaletteButton id) { return palette.image(id)->mapTo(&palette, QPoint(16, 16)); };

    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centre(PaletteButton::Warp)); // any button
    ASSERT_EQ(platform.menuTexts.size(), 1u);                                                // the warp menu popped up
    EXPECT_EQ(platform.menuTexts[0], QStringList{QStringLiteral("ワープ登録削除")});
    // One sound for the right-button click, so it counted as a single click even though it was not
    // the left button.
    EXPECT_EQ(platform.sounds.size(), 1u);

    // Pressed on HELP, released over the launcher button: HELP runs, the launcher does not.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre(PaletteButton::Myhelp));
    // The release is over another button, yet only the button that was pressed reacts.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre(PaletteButton::ranch));
    // No help file exists in this test, so HELP ends with this message, and the message is what
    // shows that HELP ran.
    EXPECT_EQ(platform.messageTexts(), QStringList{QStringLiteral("ヘルプファイルが見付かりません")});
    EXPECT_TRUE(platform.starts.empty());
    // Two sounds in all: the earlier right click and the HELP release, none for the launcher.
    EXPECT_EQ(platform.sounds.size(), 2u);
}

TEST_F(ExpandFormButtonsTest, DropButtonsHaveNoPressedLook)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    palette.show();
    for (PaletteButton id : {PaletteButton::Ango, PaletteButton::sepalate, PaletteButton::CopyAndRename,
                             PaletteButton::FFVolume, PaletteButton::ShortCut, PaletteButton::dragstok}) {
        // Drop buttons have no pressed image, so pressing leaves the button itself showing, and
        // neither press nor release plays a sound.
        EXPECT_EQ(palette.pressedImage(id), nullptr);
        palette.button_MouseDown(id);
        EXPECT_TRUE(palette.image(id)->isVisible());
        palette.button_MouseUp(id);
    }
    EXPECT_TRUE(platform.sounds.empty());
}

std::unique_ptr<QMimeData> filesMime(const QStringList &paths)
{
    // Builds drag data with the paths as local-file URLs in the given order; the caller owns it
    // and must keep it alive while events refer to it.
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    return mime;
}

bool sendDragEnter(QWidget *widget, const QMimeData *mime)
{
    // Offers both copy and link at (5, 5); the result is whether the widget accepted the entry.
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
        // The palette is hidden before each entry so that the visibility check shows this entry,
        // not an earlier one, brought it back.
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
    // The tool holds references to the test's lists, so those lists must outlive it; here both are
    // locals of the test bodies that attach it.
    RecordingTool(ExpandForm &palette, QStringList &calls, QStringList &lastPaths)
        : PaletteTool(palette), m_calls(calls), m_lastPaths(lastPaths)
    {
    }
    // Records the button's table name and replaces the last paths, so each drop's paths are
    // checked on their own.
    void drop(PaletteButton button, const QStringList &paths) override
    {
        m_calls.append(QString::fromLatin1(paletteButton(button).name));
        m_lastPaths = paths;
    }
    // The prefix tells a click apart from a drop in the shared list.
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
    // Drop buttons are taken from the button table, and a single factory serves all of them.
    for (const PaletteButtonInfo &info : paletteButtons()) {
        if (info.acceptsDrop)
            dropButtons.push_back(info.id);
    }
    palette.attachTools(
        {{dropButtons, [&](ExpandForm &p) { return std::make_unique<RecordingTool>(p, calls, lastPaths); }}});
    // Out of alphabetical order, with a space and non-ASCII characters, so paths must arrive
    // unaltered and in drop order.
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
    // One call per drop button in the table, which has eight.
    EXPECT_EQ(calls.size(), 8);

    // A drop that carries no local files reaches no tool.
    QMimeData web;
    // A web URL is not a local file, so the drop is refused before any tool sees it.
    web.setUrls({QUrl(QStringLiteral("https://example.org/x"))});
    EXPECT_FALSE(palette.button_Drop(PaletteButton::Ango, &web));
    EXPECT_FALSE(palette.button_Drop(PaletteButton::ranch, mime.get())); // a click button takes no drop
    EXPECT_EQ(calls.size(), 8);

    // A click on a button with a tool goes to the tool, once.
    palette.attachTools({{{PaletteButton::backup},
                          [&](ExpandForm &p) { return std::make_unique<RecordingTool>(p, calls, lastPaths); }}});
    // A press and release on the same button make one click, which the attached tool records
    // exactly once.
    calls.clear();
    palette.button_MouseDown(PaletteButton::backup);
    palette.button_MouseUp(PaletteButton::backup);
    EXPECT_EQ(calls, QStringList{QStringLiteral("click backup")});
}

// What one click through the window system shows: each button's own action, seen on the desktop.
struct ClickCase {
    PaletteButton id;
    const char *seen; // "start", "menu", "dialog", "open", "tool"
};

// Each entry names the one platform record a click must add to; every other record must stay empty
// for that button.
const ClickCase ClickButtons[] = {
    {PaletteButton::ranch, "start"},                                      // the launcher is started
    {PaletteButton::backup, "tool"},                                      // the backup tool's click
    {PaletteButton::Sysinfo, "start"},                                    // the system information program is started
    {PaletteButton::Warp, "menu"},                                        // the warp menu pops up
    {PaletteButton::MyOption, "dialog"}, {PaletteButton::Myhelp, "open"}, // the help page goes to the desktop's viewer
};

TEST_F(ExpandFormButtonsTest, OneClickThroughTheWindowRunsEachButtonOnce)
{
    writeDefaultIni();
    {
        // An empty help page in the program folder lets HELP open it instead of showing the
        // missing-file message.
        QFile help(dir.filePath("zunorun.html"));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    }
    {
        // A launcher that starts and ends at once.
        QFile launcher(dir.filePath("zunorun"));
        // The launcher is a shell script that exits at once, so starting it succeeds without
        // leaving a process behind.
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\nexit 0\n");
        launcher.close();
        // Only the owner may read, write and run it, which is enough for the test to start it.
        launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Points the system information lookup at /bin/true, so that button also starts a real program
    // that ends at once.
    keys.setString(SystemKeyLookup::MsinfoKey, SystemKeyLookup::MsinfoPathValue, "/bin/true");
    ExpandForm &palette = load();
    QStringList toolCalls;
    QStringList unusedPaths;
    // Backup gets a recording tool so that its click can be seen.
    palette.attachTools({{{PaletteButton::backup},
                          [&](ExpandForm &p) { return std::make_unique<RecordingTool>(p, toolCalls, unusedPaths); }}});
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    QWindow *window = palette.windowHandle();
    ASSERT_NE(window, nullptr);

    // One palette for the whole table: a button left held by one click would run on the next one.
    for (const ClickCase &c : ClickButtons) {
        const char *name = paletteButton(c.id).name;
        // Every record is emptied before each click so the counts belong to this button alone.
        platform.sounds.clear();
        platform.starts.clear();
        platform.menuTexts.clear();
        platform.dialogTitles.clear();
        platform.desktopOpens.clear();
        platform.messages.clear();
        toolCalls.clear();

        const QPoint centre = palette.image(c.id)->mapTo(&palette, QPoint(16, 16));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);

        // Exactly one sound per click; a second sound would mean the button ran twice.
        EXPECT_EQ(platform.sounds, std::vector<QString>{dir.filePath("kinou.wav")}) << name;
        const std::string seen = c.seen;
        EXPECT_EQ(platform.starts.size(), seen == "start" ? 1u : 0u) << name;
        EXPECT_EQ(platform.menuTexts.size(), seen == "menu" ? 1u : 0u) << name;
        EXPECT_EQ(platform.dialogTitles.size(), seen == "dialog" ? 1u : 0u) << name;
        EXPECT_EQ(platform.desktopOpens.size(), seen == "open" ? 1u : 0u) << name;
        EXPECT_EQ(toolCalls.size(), seen == "tool" ? 1 : 0) << name;
        EXPECT_EQ(platform.messageTexts(), QStringList()) << name;
        // Each start must really have launched, which the script and /bin/true make possible.
        for (const FakePlatform::Start &start : platform.starts)
            EXPECT_TRUE(start.started) << name;
        // The launcher is zunorun in the program folder, and the system information program is the
        // path read from the key.
        if (c.id == PaletteButton::ranch && !platform.starts.empty()) {
            EXPECT_EQ(platform.starts[0].program, dir.filePath("zunorun"));
        }
        if (c.id == PaletteButton::Sysinfo && !platform.starts.empty()) {
            EXPECT_EQ(platform.starts[0].program, QStringLiteral("/bin/true"));
        }
        if (seen == "dialog" && !platform.dialogTitles.empty()) {
            EXPECT_EQ(platform.dialogTitles[0], QStringLiteral("拡張機能   オプション設定"));
        }
        if (seen == "open" && !platform.desktopOpens.empty()) {
            EXPECT_EQ(platform.desktopOpens[0], dir.filePath("zunorun.html"));
        }
        // Released: the resting picture shows again.
        EXPECT_EQ(shown(palette.Picture1, palette.image(c.id)->geometry()), shown(palette.image(c.id))) << name;
    }
}

// Every picture is 32 by 32 and differs from every earlier one, so no two buttons share an icon.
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

// The restore program with a display: the same steps as real windows, driven with xdotool on a private
// Xvfb server (no window manager, so a window stays where the program puts it). Proves that the
// statically linked toolkit starts, draws its boxes and its save dialog, answers Return with OK, takes
// a typed path, and places its boxes at the screen's centre with an icon only where a box has one.
#include "SplitSetFolder.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

std::string capture(const std::string &command)
{
    std::string output;
    if (FILE *pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

bool onPath(const char *tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class MendoWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are needed for the window tests";
        ASSERT_FALSE(server.display().isEmpty()) << server.error().toStdString();
        display = server.display().toStdString();
        floppy = set.makeFolder("floppy");
        target = set.makeFolder("target");
    }

    void TearDown() override
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    std::string xdotool(const std::string &arguments) const
    {
        return capture("DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null");
    }

    void start(const std::string &program, const std::string &home = {})
    {
        child = ::fork();
        if (child == 0) {
            if (!home.empty())
                ::setenv("HOME", home.c_str(), 1);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            const int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, STDIN_FILENO);
            if (::chdir(target.c_str()) != 0)
                ::_exit(126);
            ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
    }

    // The id of the visible window titled title; empty when none shows up within ten seconds.
    std::string waitForWindow(const std::string &title) const
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::istringstream ids(xdotool("search --onlyvisible --name ."));
            for (std::string id; std::getline(ids, id);) {
                if (xdotool("getwindowname " + id) == title + "\n")
                    return id;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    void waitUntilGone(const std::string &id) const
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string visible = "\n" + xdotool("search --onlyvisible --name .");
            if (visible.find("\n" + id + "\n") == std::string::npos)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // What a test that misses a window reports: the windows on the screen and whether the program runs.
    std::string visibleTitles() const
    {
        std::string titles = "visible:";
        std::istringstream ids(xdotool("search --onlyvisible --name ."));
        for (std::string id; std::getline(ids, id);)
            titles += " [" + xdotool("getwindowname " + id) + "]";
        int status = 0;
        if (child <= 0)
            titles += "; no program started";
        else if (::waitpid(child, &status, WNOHANG) == child)
            titles += "; the program ended with status " + std::to_string(status);
        else
            titles += "; the program runs, waiting in " +
                      capture("cat /proc/" + std::to_string(child) + "/wchan 2>/dev/null");
        return titles;
    }

    // Answers the window titled title with Return (OK, or the save dialog's preset name).
    void answer(const std::string &title)
    {
        const std::string id = waitForWindow(title);
        ASSERT_FALSE(id.empty()) << "no window titled " << title << "; " << visibleTitles();
        xdotool("windowfocus --sync " + id + " key Return");
        waitUntilGone(id);
    }

    // Focuses the window titled title and types text into it, key by key as a user does.
    std::string typeInto(const std::string &title, const std::string &text)
    {
        const std::string id = waitForWindow(title);
        if (!id.empty())
            xdotool("windowfocus --sync " + id + " type --delay 5 '" + text + "'");
        return id;
    }

    struct Geometry {
        int x = -1, y = -1, width = 0, height = 0;
    };
    Geometry geometry(const std::string &id) const
    {
        Geometry g;
        std::istringstream lines(xdotool("getwindowgeometry --shell " + id));
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string name = line.substr(0, equals);
            const int value = std::atoi(line.c_str() + equals + 1);
            if (name == "X")
                g.x = value;
            else if (name == "Y")
                g.y = value;
            else if (name == "WIDTH")
                g.width = value;
            else if (name == "HEIGHT")
                g.height = value;
        }
        return g;
    }

    // Pixels of the window that are clearly coloured (text, frames and buttons are shades of grey);
    // -1 when the window cannot be captured.
    int colouredPixels(const std::string &id) const
    {
        const std::string file = set.path("capture.ppm");
        const std::string command =
            "DISPLAY=" + display + " import -window " + id + " -depth 8 ppm:" + file + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return -1;
        const std::string ppm = SplitSetFolder::readFile(file);
        std::istringstream header(ppm);
        std::string magic;
        int width = 0, height = 0, maximum = 0;
        header >> magic >> width >> height >> maximum;
        const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
        if (magic != "P6" || maximum != 255 || ppm.size() < start + std::size_t(width) * height * 3)
            return -1;
        int count = 0;
        for (std::size_t i = start; i + 2 < ppm.size(); i += 3) {
            const int r = static_cast<unsigned char>(ppm[i]);
            const int g = static_cast<unsigned char>(ppm[i + 1]);
            const int b = static_cast<unsigned char>(ppm[i + 2]);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 96)
                ++count;
        }
        return count;
    }

    int exitCode()
    {
        int status = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -2; // still running
    }

    zuno::test::XSession server{zuno::test::XSession::WindowManager::None};
    std::string display; // the server's ":N"
    SplitSetFolder set;
    std::string floppy;
    std::string target;
    pid_t child = -1;
};

std::string installedProgram()
{
    const char *dir = std::getenv("ZUNO_PROGRAM_DIR");
    return std::string(dir ? dir : ".") + "/MENDO.OBJ";
}

TEST_F(MendoWindowTest, JoinsThroughTheWindowsWithThePresetName)
{
    const std::string content = SplitSetFolder::content(9000);
    const auto sizes = SplitSetFolder::writePieces(floppy, "MEMO", content, 4000);
    SplitSetFolder::writeInfo(floppy + "/MEMO復元.ini", "MEMO.TXT", static_cast<long long>(sizes.size()),
                              content.size(), "MEMO");
    start(SplitSetFolder::installProgram(installedProgram(), floppy, "MEMO復元"));

    for (const char *title : {"復活フォルダを指定！！", "MEMO.1", "ディスク挿入", "ディスク挿入", "復元情報"})
        answer(title);
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(SplitSetFolder::list(target), std::vector<std::string>{"MEMO.TXT"});
    EXPECT_TRUE(SplitSetFolder::readFile(target + "/MEMO.TXT") == content);
}

TEST_F(MendoWindowTest, MissingInformationFileShowsTheInitializationBox)
{
    start(SplitSetFolder::installProgram(installedProgram(), floppy, "MEMO復元"));
    answer("初期化情報エラー");
    EXPECT_EQ(exitCode(), 1);
}

TEST_F(MendoWindowTest, TypedPathIsTakenAsTyped)
{
    const std::string content = SplitSetFolder::content(9000);
    const auto sizes = SplitSetFolder::writePieces(floppy, "MEMO", content, 4000);
    SplitSetFolder::writeInfo(floppy + "/MEMO復元.ini", "MEMO.TXT", static_cast<long long>(sizes.size()),
                              content.size(), "MEMO");
    const std::string program = SplitSetFolder::installProgram(installedProgram(), floppy, "MEMO復元");
    const std::string home = set.makeFolder("home");
    set.makeFolder("home/out");
    const std::string elsewhere = set.makeFolder("elsewhere");
    const struct {
        std::string typed;
        std::string written;
    } cases[] = {
        {"~/out/gui.bin", home + "/out/gui.bin"},
        {elsewhere + "/with blank.bin", elsewhere + "/with blank.bin"},
        // The dialog asks for a folder: the offered name is added.
        {elsewhere, elsewhere + "/MEMO.TXT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        start(program, home);
        const std::string id = typeInto("復活フォルダを指定！！", c.typed);
        ASSERT_FALSE(id.empty()) << visibleTitles();
        xdotool("windowfocus --sync " + id + " key Return");
        waitUntilGone(id);
        for (const char *title : {"MEMO.1", "ディスク挿入", "ディスク挿入", "復元情報"})
            answer(title);
        EXPECT_EQ(exitCode(), 0);
        ASSERT_TRUE(SplitSetFolder::exists(c.written));
        EXPECT_TRUE(SplitSetFolder::readFile(c.written) == content);
    }
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
}

TEST_F(MendoWindowTest, BrowseButtonOpensTheChooserWhereTheBoxPoints)
{
    const std::string content = SplitSetFolder::content(3000);
    SplitSetFolder::writePieces(floppy, "MEMO", content, 4000);
    SplitSetFolder::writeInfo(floppy + "/MEMO復元.ini", "MEMO.TXT", 1, content.size(), "MEMO");
    const std::string elsewhere = set.makeFolder("elsewhere");
    start(SplitSetFolder::installProgram(installedProgram(), floppy, "MEMO復元"));

    // Tab leads from the path box to 参照…; the chooser opens on the typed folder with the typed name,
    // Return there takes it, and Return in the dialog restores into it.
    const std::string dialog = typeInto("復活フォルダを指定！！", elsewhere + "/chosen.bin");
    ASSERT_FALSE(dialog.empty());
    xdotool("windowfocus --sync " + dialog + " key Tab space");
    const std::string chooser = waitForWindow("参照");
    ASSERT_FALSE(chooser.empty()) << visibleTitles();
    // Like every window of the program, the chooser opens at the screen's centre.
    const Geometry g = geometry(chooser);
    EXPECT_NEAR(g.x + g.width / 2, 1024 / 2, 1);
    EXPECT_NEAR(g.y + g.height / 2, 768 / 2, 1);
    answer("参照");
    answer("復活フォルダを指定！！");
    answer("MEMO.1");
    answer("復元情報");
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(SplitSetFolder::list(elsewhere), std::vector<std::string>{"chosen.bin"});
    EXPECT_TRUE(SplitSetFolder::readFile(elsewhere + "/chosen.bin") == content);
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
}

TEST_F(MendoWindowTest, BoxesOpenAtTheScreenCentreWithAnIconOnlyWhereTheBoxHasOne)
{
    // The pieces add up to one byte less than the set states: the run ends in the box with the error icon.
    const std::string content = SplitSetFolder::content(9000);
    const auto sizes = SplitSetFolder::writePieces(floppy, "MEMO", content, 4000);
    SplitSetFolder::writeInfo(floppy + "/MEMO復元.ini", "MEMO.TXT", static_cast<long long>(sizes.size()),
                              content.size() + 1, "MEMO");
    // The pointer in a corner, where a box that follows it would open.
    xdotool("mousemove 5 5");
    start(SplitSetFolder::installProgram(installedProgram(), floppy, "MEMO復元"));
    const struct {
        const char *title;
        bool hasIcon;
    } boxes[] = {
        {"復活フォルダを指定！！", false}, {"MEMO.1", false},    {"ディスク挿入", false},
        {"ディスク挿入", false},           {"復元エラー", true},
    };
    bool captured = true;
    for (const auto &box : boxes) {
        SCOPED_TRACE(box.title);
        const std::string id = waitForWindow(box.title);
        ASSERT_FALSE(id.empty());
        const Geometry g = geometry(id);
        ASSERT_GT(g.width, 0);
        EXPECT_NEAR(g.x + g.width / 2, 1024 / 2, 1);
        EXPECT_NEAR(g.y + g.height / 2, 768 / 2, 1);
        // The save dialog's selected path is drawn in colour; the boxes have nothing coloured but a sign.
        if (std::string(box.title) != "復活フォルダを指定！！" && onPath("import")) {
            const int coloured = colouredPixels(id);
            captured = captured && coloured >= 0;
            if (coloured >= 0) {
                if (box.hasIcon)
                    EXPECT_GT(coloured, 200);
                else
                    EXPECT_EQ(coloured, 0);
            }
        }
        xdotool("windowfocus --sync " + id + " key Return");
        waitUntilGone(id);
    }
    EXPECT_EQ(exitCode(), 1);
    EXPECT_TRUE(captured) << "a window could not be captured with import";
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
}

} // namespace

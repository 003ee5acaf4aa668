// The restore program with a display: the same steps as real windows, driven with xdotool on a private
// Xvfb server. Proves that the statically linked toolkit starts, draws its boxes and its save dialog,
// and answers Return with OK.
#include "SplitSetFolder.h"

#include <gtest/gtest.h>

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

// A private X server on a free display number, stopped with the test.
class XvfbServer
{
  public:
    XvfbServer()
    {
        int numberPipe[2];
        if (::pipe(numberPipe) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(numberPipe[0]);
            const int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, STDOUT_FILENO);
            ::dup2(devnull, STDERR_FILENO);
            const std::string fd = std::to_string(numberPipe[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(numberPipe[1]);
        // Xvfb writes the number and the line end separately and then closes its end; closing ours
        // before that would kill it with a broken pipe.
        std::string number;
        char buffer[32];
        for (ssize_t n; (n = ::read(numberPipe[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno != EINTR)
                break;
            if (n > 0)
                number.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(numberPipe[0]);
        if (number.empty())
            return;
        // The number can come before the server takes connections: wait until a client gets in.
        const std::string display = ":" + std::to_string(std::atoi(number.c_str()));
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (std::system(("DISPLAY=" + display + " xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0) {
                m_display = display;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~XvfbServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string &display() const { return m_display; }

  private:
    pid_t m_pid = -1;
    std::string m_display;
};

class MendoWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are needed for the window tests";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start or takes no connections";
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
        return capture("DISPLAY=" + server.display() + " xdotool " + arguments + " 2>/dev/null");
    }

    void start(const std::string &program)
    {
        child = ::fork();
        if (child == 0) {
            ::setenv("DISPLAY", server.display().c_str(), 1);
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

    // Answers the window titled title with Return (OK, or the save dialog's preset name).
    void answer(const std::string &title)
    {
        const std::string id = waitForWindow(title);
        ASSERT_FALSE(id.empty()) << "no window titled " << title;
        xdotool("windowfocus --sync " + id + " key Return");
        waitUntilGone(id);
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

    XvfbServer server;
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

} // namespace

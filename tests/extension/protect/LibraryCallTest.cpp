// A long library call keeps the windows painting while they are disabled. (Prompts asked on the
// worker thread are answered on the window's thread: SplitToolTest, with the real library.)
#include "extension/protect/gui/LibraryCall.h"

#include "support/FakePlatform.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zuno
{
namespace
{

class PaintCounter : public QWidget
{
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(LibraryCallTest, TheWindowRepaintsWhileTheWorkRunsAndIsDisabledMeanwhile)
{
    FakePlatform platform;
    PaintCounter window;
    window.resize(100, 100);
    window.show();
    QApplication::processEvents();
    const int paintsBefore = window.paints;
    bool disabledDuring = false;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        disabledDuring = !window.isEnabled();
        window.update();
    });
    timer.start(10);

    LibraryCall call(platform);
    const std::optional<int32_t> result = call.run({&window}, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return std::optional<int32_t>(42);
    });
    timer.stop();
    EXPECT_EQ(result, 42);
    EXPECT_GT(ticks, 5);
    EXPECT_TRUE(disabledDuring);
    EXPECT_GT(window.paints, paintsBefore);
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
} // namespace zuno

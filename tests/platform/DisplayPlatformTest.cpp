// Which Qt platform the programs ask for: X11 (through XWayland) in a Wayland session, unless the
// user chose one.
#include "platform/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

TEST(DisplayPlatform, X11IsPreferredUnderWaylandOnlyWhenReachableAndNotChosen)
{
    const struct {
        const char *name;
        const char *userChoice, *waylandDisplay, *x11Display;
        const char *chosen;
    } cases[] = {
        {"Wayland with XWayland", "", "wayland-0", ":0", "xcb;wayland"},
        {"the user's choice stands", "wayland", "wayland-0", ":0", ""},
        {"no X server to reach", "", "wayland-0", "", ""},
        {"an X11 session", "", "", ":0", ""},
        {"no session at all", "", "", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chosenQtPlatform(c.userChoice, c.waylandDisplay, c.x11Display), QByteArray(c.chosen)) << c.name;
}

} // namespace
} // namespace zuno

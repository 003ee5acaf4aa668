// e2e_fixture_probe: a desktop test that must fail, run by DesktopFixtureSelfCheck (never by ctest on
// its own). The palette started without the launcher's start token shows its refusal box and never
// its window, so waiting for the window fails the test, and the fixture must leave a screenshot.
#include "DesktopFixture.h"
#include "ProgramWindows.h"

namespace zuno::test
{
namespace
{

class FixtureProbe : public DesktopFixture
{
};

TEST_F(FixtureProbe, ProgramWindowNeverAppears)
{
    start(programFile(QStringLiteral("zunoex")));
    window(palette::window(), 3000);
}

} // namespace
} // namespace zuno::test

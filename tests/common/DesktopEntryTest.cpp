/*
 * Checks how desktop entry text is read. Only the [Desktop Entry] group counts. The Exec line
 * becomes an argument list, following its quoting and field codes. File names match by extension
 * in any letter case. The shown name follows the message locale taken from LC_ALL.
 */
#include "common/DesktopEntry.h"

#include <gtest/gtest.h>

using namespace zuno;

TEST(DesktopEntry, ReadsTheMainGroupOnly)
{
    // The later Exec=other sits under an action group, so it must not replace the main group's
    // Exec.
    const DesktopEntry e = DesktopEntry::parse(
        QStringLiteral("# comment\n[Desktop Entry]\nName=Editor\nExec=gedit %U\nIcon=accessories-text-editor\n"
                       "[Desktop Action new]\nExec=other\n"));
    EXPECT_EQ(e.name(), QStringLiteral("Editor"));
    EXPECT_EQ(e.exec(), QStringLiteral("gedit %U"));
    EXPECT_EQ(e.icon(), QStringLiteral("accessories-text-editor"));
}

TEST(DesktopEntry, ExecQuotingAndFieldCodes)
{
    // In these cases, %U takes every document, while %f takes the first one or none. %i and %c
    // give nothing for an entry with no Icon or Name. %% is a literal percent sign, and quotes
    // group words, with backslash escapes inside them. A quote left open gives no command at all.
    const struct {
        const char *exec;
        QStringList docs;
        QStringList expected;
    } cases[] = {
        {"gedit %U", {"/tmp/a b.txt", "/tmp/c"}, {"gedit", "/tmp/a b.txt", "/tmp/c"}},
        {"gedit %f", {"/tmp/a", "/tmp/b"}, {"gedit", "/tmp/a"}},
        {"gedit %f", {}, {"gedit"}},
        {"\"/opt/my app/run\" --x %i %c", {}, {"/opt/my app/run", "--x"}},
        {"sh -c \"echo \\\"hi\\\"\"", {}, {"sh", "-c", "echo \"hi\""}},
        {"prog 100%%", {}, {"prog", "100%"}},
        {"", {}, {}},
        {"prog \"unterminated", {}, {}},
    };
    for (const auto &c : cases) {
        DesktopEntry e = DesktopEntry::parse(QStringLiteral("[Desktop Entry]\nExec=") + QString::fromUtf8(c.exec));
        EXPECT_EQ(e.commandLine(c.docs), c.expected) << c.exec;
    }
}

TEST(DesktopEntry, FileNameRuleIgnoresCase)
{
    EXPECT_TRUE(isDesktopFileName(QStringLiteral("/usr/share/applications/org.gnome.gedit.desktop")));
    EXPECT_TRUE(isDesktopFileName(QStringLiteral("A.DESKTOP")));
    EXPECT_FALSE(isDesktopFileName(QStringLiteral("desktop")));
}

TEST(DesktopEntry, TranslatedNameFollowsTheMessageLocale)
{
    const DesktopEntry e = DesktopEntry::parse(QStringLiteral(
        "[Desktop Entry]\nName=Editor\nName[ja]=エディタ\nName[sr_RS]=Уредник\nName[sr@latin]=Urednik\n"));
    // Lookup order, as the cases show: the encoding is dropped, then language_COUNTRY is tried,
    // then language@modifier, then the language alone. So sr_RS@latin takes Name[sr_RS],
    // sr_ME@latin takes Name[sr@latin], and an unmatched locale gets the plain Name.
    const struct {
        const char *locale;
        const char *name;
    } cases[] = {
        {"ja_JP.UTF-8", "エディタ"}, {"ja", "エディタ"},        {"sr_RS.UTF-8", "Уредник"}, {"sr_RS@latin", "Уредник"},
        {"sr_ME@latin", "Urednik"},  {"de_DE.UTF-8", "Editor"}, {"C.UTF-8", "Editor"},
    };
    // The set-or-unset state is saved along with the value, so later tests see the environment
    // unchanged.
    const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray saved = qgetenv("LC_ALL");
    for (const auto &c : cases) {
        qputenv("LC_ALL", c.locale);
        EXPECT_EQ(e.localizedName(), QString::fromUtf8(c.name)) << c.locale;
    }
    if (wasSet)
        qputenv("LC_ALL", saved);
    else
        qunsetenv("LC_ALL");
}

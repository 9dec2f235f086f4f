/*
 * Tests the parts of the version check that need no network: turning the version file into a
 * verdict, building server addresses, and the reminder interval kept in settings. The expected
 * messages show the running version as "3.8.3".
 */
#include "data/ProgramInfo.h"
#include "data/SettingsStore.h"
#include "web/VersionCheck.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// The first line is compared with the running version as an exact string, so a trailing blank
// counts as another version, and an older number is reported as out of date too. CR LF and LF line
// ends both work. The second line, when present, adds "last updated on" to the message and the
// date to the status. The title stays empty for the latest version.
TEST(VersionCheck, VerdictOfTheVersionFile) {
    struct Case {
        const char* name;
        std::string body;
        bool latest;
        std::string message;
        std::string status;
        std::string title;
    } cases[] = {
        {"same version with its date", "3.8.3\r\n12 May 2026\r\n", true,
         "You have the latest version - 3.8.3", "You have the latest version - 3.8.3", ""},
        {"same version without a second line", "3.8.3", true, "You have the latest version - 3.8.3",
         "You have the latest version - 3.8.3", ""},
        {"same version, line ended by LF only", "3.8.3\n", true, "You have the latest version - 3.8.3",
         "You have the latest version - 3.8.3", ""},
        {"a trailing blank is another version", "3.8.3 \r\n1 June 2026\r\n", false,
         "Your version is out of date.  You have version \"3.8.3\", the latest version is \"3.8.3 \" last "
         "updated on 1 June 2026",
         "Out of date!  Last version was on 1 June 2026", "Out of date!"},
        {"an older version is out of date too", "3.7\n2 Feb 2020", false,
         "Your version is out of date.  You have version \"3.8.3\", the latest version is \"3.7\" last "
         "updated on 2 Feb 2020",
         "Out of date!  Last version was on 2 Feb 2020", "Out of date!"},
        {"another version without its date", "4.0\r\n", false,
         "Your version is out of date.  You have version \"3.8.3\", the latest version is \"4.0\"",
         "Out of date!", "Out of date!"},
        {"an empty file", "", false,
         "Your version is out of date.  You have version \"3.8.3\", the latest version is \"\"",
         "Out of date!", "Out of date!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionVerdict v = judgeVersion(readVersionFile(c.body));
        EXPECT_EQ(v.latest, c.latest);
        EXPECT_EQ(v.message, c.message);
        EXPECT_EQ(v.status, c.status);
        EXPECT_EQ(v.title, c.title);
    }
}

// A null or empty override falls back to the default server. An override ending in a slash still
// gives a single slash before the path.
TEST(VersionCheck, ServerAddressAndItsOverride) {
    EXPECT_EQ(versionAddress(versionServer(nullptr), kVersionFilePath),
              "https://www.quillmark.example/version/orvella/ver.txt");
    EXPECT_EQ(versionAddress(versionServer(""), kNewsFilePath),
              "https://www.quillmark.example/version/orvella/note.rtf");
    EXPECT_EQ(versionAddress(versionServer("http://127.0.0.1:8080/"), kUpdatePagePath),
              "http://127.0.0.1:8080/version/orvella/update.htm");
}

// recordVersionCheck stores the day number under Options/Days. The reminder stays hidden from that
// day through 42 days later and shows on day 43. The -1 default would reveal a missing write.
TEST(VersionCheck, ACheckKeepsTheReminderSilentFor42Days) {
    MemorySettingsBackend backend;
    Settings settings(backend);
    const int checkedOn = 46000;
    recordVersionCheck(settings, checkedOn);
    const int days = settings.readInteger("Options", "Days", -1);
    EXPECT_EQ(days, checkedOn);
    for (const int later : {0, 1, 42}) {
        SCOPED_TRACE(later);
        EXPECT_FALSE(versionReminder(days, checkedOn + later).show);
    }
    EXPECT_TRUE(versionReminder(days, checkedOn + 43).show);
}

} // namespace
} // namespace orvella

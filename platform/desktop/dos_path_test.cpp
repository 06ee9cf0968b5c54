/*
 * Checks the DOS path functions, the drive table and the settings lookup against tables of inputs
 * and expected results. The settings and drive tables are built from maps in memory, so folders
 * such as /srv/data need not exist on the machine that runs the tests. Most tests loop over an
 * array of small case structs and add the failing input to the message, which shows the row that
 * broke.
 */
#include <gtest/gtest.h>

#include "desktop.h"

namespace desktop {
namespace {

struct AbsoluteCase {
    const char* path;
    const char* current;
    const char* expected;
};

TEST(DosPath, AbsoluteFormAgainstTheCurrentFolder) {
    // Only D has a folder of its own here: "d:NEW" becomes D:\WORK\NEW, while "q:" finds no entry
    // and falls back to the root Q:\.
    const std::map<char, std::string> others{{'D', "D:\\WORK"}};
    const AbsoluteCase cases[] = {
        {.path = "..\\SKEMRA.EXE",
         .current = "C:\\SKEMRA\\TUTORIAL",
         .expected = "C:\\SKEMRA\\SKEMRA.EXE"},
        {.path = "c:\\skemra\\tutorial\\", .current = "C:\\", .expected = "C:\\skemra\\tutorial"},
        {.path = "C:\\SKEMRA\\\\TUTORIAL\\\\",
         .current = "C:\\",
         .expected = "C:\\SKEMRA\\TUTORIAL"},
        {.path = "C:/a//b/./c", .current = "C:\\", .expected = "C:\\a\\b\\c"},
        {.path = "\\TEMP", .current = "C:\\A\\B", .expected = "C:\\TEMP"},
        {.path = "..\\..\\..", .current = "C:\\A", .expected = "C:\\"},
        {.path = "LEARN_1.KLB", .current = "C:\\", .expected = "C:\\LEARN_1.KLB"},
        {.path = "D:", .current = "C:\\X", .expected = "D:\\WORK"},
        {.path = "d:NEW", .current = "C:\\X", .expected = "D:\\WORK\\NEW"},
        {.path = "D:\\", .current = "C:\\X", .expected = "D:\\"},
        {.path = "q:", .current = "C:\\X", .expected = "Q:\\"},
        {.path = "C:", .current = "C:\\SKEMRA", .expected = "C:\\SKEMRA"},
        {.path = "", .current = "C:\\SKEMRA", .expected = ""},
    };
    // EXPECT rather than ASSERT lets the rows after a failing one still run.
    for (const AbsoluteCase& c : cases) {
        EXPECT_EQ(absoluteDosPath(c.path, c.current, others), c.expected)
            << c.path << " in " << c.current;
    }
}

TEST(DosPath, ParentNameAndJoin) {
    EXPECT_EQ(dosParent("C:\\A\\B.TXT"), "C:\\A");
    EXPECT_EQ(dosParent("C:\\A"), "C:\\");
    // A root is its own parent, so a loop that climbs with dosParent must stop at the root; it
    // will not reach an empty string.
    EXPECT_EQ(dosParent("C:\\"), "C:\\");
    EXPECT_EQ(dosFileName("C:\\A\\B.TXT"), "B.TXT");
    EXPECT_EQ(dosFileName("C:\\"), "");
    EXPECT_EQ(dosJoin("C:\\", "SKEMRA.LRN"), "C:\\SKEMRA.LRN");
    EXPECT_EQ(dosJoin("C:\\WORK", "SKEMRA.LRN"), "C:\\WORK\\SKEMRA.LRN");
}

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

TEST(DosPath, WildcardPatterns) {
    // The rows come in pairs around each rule: "BENCH.*" takes BENCH.DSN and the bare BENCH but
    // not BENCHXL.DBC, and "?" takes exactly one character, so "A?.TXT" refuses A12.TXT.
    const PatternCase cases[] = {
        {"MYBOARD.KPJ", "*.KPJ", true},
        {"myboard.kpj", "*.KPJ", true},
        {"MYBOARD.KPJX", "*.KPJ", false},
        {"BENCH.DSN", "BENCH.*", true},
        {"BENCH", "BENCH.*", true},
        {"BENCHXL.DBC", "BENCH.*", false},
        {"LESSONAR.HLP", "lessonar.hlp", true},
        {"DCLOCK.D~N", "DCLOCK.D~N", true},
        {"A1.TXT", "A?.TXT", true},
        {"A12.TXT", "A?.TXT", false},
        {"ANYTHING", "*", true},
        {"X.Y", "*.*", true},
        {"QUILLOX.DLL", "QUILLOX.DLL", true},
        {"QUILLOX.DLL2", "QUILLOX.DLL", false},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(matchesDosPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(DriveTable, SettingsNameTheDrives) {
    // The trailing slash of D's folder must be gone in the result, and E's folder may lie inside
    // D's.
    Settings settings(std::map<std::string, std::string>{{"LESSONAR_DRIVE_D", "/srv/data/"},
                                                         {"LESSONAR_DRIVE_E", "/srv/data/e"}});
    DriveTable drives(settings);
    EXPECT_EQ(drives.hostFolder('c'), "/");
    EXPECT_EQ(drives.hostFolder('D'), "/srv/data");
    EXPECT_FALSE(drives.hostFolder('F'));
    // The letters come back in ascending order because the table keeps them as keys of a std::map.
    EXPECT_EQ(drives.drives(), (std::vector<char>{'C', 'D', 'E'}));
}

struct HostCase {
    const char* dos;
    const char* host;  // nullptr: no drive
};

TEST(DriveTable, DosToHostNameForName) {
    DriveTable drives(std::map<char, std::string>{{'C', "/"}, {'D', "/srv/data"}});
    const HostCase cases[] = {
        {"C:\\SKEMRA\\TUTORIAL", "/SKEMRA/TUTORIAL"},
        {"C:\\", "/"},
        {"D:\\WORK\\SKEMRA.LRN", "/srv/data/WORK/SKEMRA.LRN"},
        {"d:\\", "/srv/data"},
        {"Q:\\WORK", nullptr},
    };
    for (const HostCase& c : cases) {
        auto host = drives.toHost(c.dos);
        // The missing drive needs its own branch: comparing the result with a null const char*
        // would read through the null pointer.
        if (c.host == nullptr) {
            EXPECT_FALSE(host) << c.dos;
        } else {
            EXPECT_EQ(host, c.host) << c.dos;
        }
    }
}

TEST(DriveTable, HostToDosByTheLongestPrefix) {
    // The folders of D and E overlap on purpose: /srv/data/e/x lies in both, and E wins with 11
    // characters against 9. C is not the host root here, since "/" holds every absolute path and
    // /srv/database would then get a DOS path.
    DriveTable drives(
        std::map<char, std::string>{{'C', "/home/me"}, {'D', "/srv/data"}, {'E', "/srv/data/e"}});
    const HostCase cases[] = {
        {"C:\\SKEMRA\\TUTORIAL", "/home/me/SKEMRA/TUTORIAL"},
        {"C:\\", "/home/me/"},
        {"D:\\WORK", "/srv/data/WORK"},
        {"E:\\", "/srv/data/e"},
        {"E:\\x", "/srv/data/e/x"},
        {"D:\\ex", "/srv/data/ex"},
        {nullptr, "/srv/database"},  // a longer name is not inside the drive's folder
        {nullptr, "relative/path"},
    };
    // The case struct is read the other way round here: host is the input and dos the expected
    // result.
    for (const HostCase& c : cases) {
        auto dos = drives.toDos(c.host);
        if (c.dos == nullptr) {
            EXPECT_FALSE(dos) << c.host;
        } else {
            EXPECT_EQ(dos, c.dos) << c.host;
        }
    }
}

TEST(Settings, UnsetAndEmptyAreTheSame) {
    Settings settings(std::map<std::string, std::string>{{"LESSONAR_DPI", ""}, {"A", "1"}});
    // DriveTable depends on this rule: it calls front() on a value it receives, which is only
    // valid for a non-empty string.
    EXPECT_FALSE(settings.value("LESSONAR_DPI"));
    EXPECT_FALSE(settings.value("B"));
    EXPECT_EQ(settings.value("A"), "1");
}

}  // namespace
}  // namespace desktop

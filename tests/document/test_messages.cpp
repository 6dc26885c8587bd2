// File names in messages: shown so that they cannot break a message into lines or show as
// something they are not.

#include "Error.h"

#include <gtest/gtest.h>

namespace {

// One row: Name is the suffix gtest gives the test, Path is the file name handed to the builders,
// and Shown is the exact text every message must carry in its place.
struct NameCase {
    const char* Name;
    std::string Path;
    std::string Shown;
};

class FileNameInMessages : public ::testing::TestWithParam<NameCase> {};

// Each builder must embed exactly what FileName returns, so one row checks the escaping once and
// then the fixed wording around it in all six messages.
TEST_P(FileNameInMessages, IsShownEscaped) {
    const NameCase& c = GetParam();
    EXPECT_EQ(qv::msg::FileName(c.Path), c.Shown);
    EXPECT_EQ(qv::msg::FileDoesNotExist(c.Path), "The File " + c.Shown + " does not exist!");
    EXPECT_EQ(qv::msg::FileAlreadyExists(c.Path), "The File " + c.Shown + " already exists!");
    EXPECT_EQ(qv::msg::FileIsReadOnly(c.Path), "The File " + c.Shown + " is read-only");
    EXPECT_EQ(qv::msg::CannotCreate(c.Path, "No space left on device"),
              "Cannot create file \"" + c.Shown + "\". No space left on device");
    EXPECT_EQ(qv::msg::CannotOpen(c.Path, "Permission denied"),
              "Cannot open file \"" + c.Shown + "\". Permission denied");
    EXPECT_EQ(qv::msg::InFile(c.Path, "Stream read error"), "\"" + c.Shown + "\": Stream read error");
}

// Printable text and the multibyte bytes of the Unicode row pass unchanged. Newline, carriage
// return and tab become \n, \r and \t. Bytes 0x1B, 0x07 and 0x7F, and the bytes of the NotUtf8,
// CutSequence and C1Control rows, become \x with two uppercase hex digits, one per byte.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameInMessages,
    ::testing::Values(NameCase{"Plain", "/home/pat/acme.fti", "/home/pat/acme.fti"},
                      NameCase{"Unicode", "/home/pat/S\xC3\xA9ring \xE2\x82\xAC.fti",
                               "/home/pat/S\xC3\xA9ring \xE2\x82\xAC.fti"},
                      NameCase{"LineEnds", "a\nb\r\tc.fti", "a\\nb\\r\\tc.fti"},
                      NameCase{"Escape", "x\x1B]0;owned\x07.fti", "x\\x1B]0;owned\\x07.fti"},
                      NameCase{"Delete", std::string("x\x7F") + ".fti", "x\\x7F.fti"},
                      NameCase{"NotUtf8", "S\xE9ring.fti", "S\\xE9ring.fti"},
                      NameCase{"CutSequence", "x\xE2\x82.fti", "x\\xE2\\x82.fti"},
                      NameCase{"C1Control", "x\xC2\x85.fti", "x\\xC2\\x85.fti"}),
    [](const ::testing::TestParamInfo<NameCase>& p) { return std::string(p.param.Name); });

TEST(LockMessages, SayWhoHoldsTheFileAndLeaveOutWhatIsNotKnown) {
    // With every part known, the user follows "by", the machine follows "on", the process id is in
    // parentheses, and the time follows "since".
    EXPECT_EQ(qv::msg::FileInUse("r.fti", "pat", "ws7", 4242, "2026-12-11T09:30:05Z"),
              "The File r.fti is in use by pat on ws7 (process 4242) since 2026-12-11T09:30:05Z");
    // Empty strings and a process id of 0 count as unknown and leave their part out; with no user,
    // the text says another program instead.
    EXPECT_EQ(qv::msg::FileInUse("r.fti", "", "", 0, ""), "The File r.fti is in use by another program");
    EXPECT_EQ(qv::msg::FileInUse("r.fti", "pat", "", 0, ""), "The File r.fti is in use by pat");
    // User and machine are escaped like the file name, and an empty time drops only the since
    // part.
    EXPECT_EQ(qv::msg::FileInUse("r\n.fti", "p\x1B", "h", 1, ""),
              "The File r\\n.fti is in use by p\\x1B on h (process 1)");
    EXPECT_EQ(qv::msg::FileCannotBeLocked("r.fti", "No locks available"),
              "The File r.fti cannot be locked: No locks available");
}

} // namespace

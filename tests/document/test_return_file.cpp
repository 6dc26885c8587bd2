/*
 * Tests the saved return file: its layout, a byte-for-byte round trip through LoadFromFile and
 * SaveToFile, the message for each kind of damaged file, and how a save replaces an existing file.
 * The layout the tests rely on is a length-prefixed signature from byte 0, a little-endian format
 * version at 12, a publisher address at 16, the record length at 44, the record from 48, and the
 * table streams after it. Each test makes its own TestEnv and Franchise, and the fixture gives it
 * an empty directory whose file count shows whether a save left anything behind.
 */
#include "Endian.h"
#include "Error.h"
#include "TestSupport.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
namespace fs = std::filesystem;

namespace {

// Reads the file in binary mode; the tests compare these vectors whole.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Truncates, so a shorter case written over case.fti keeps no tail of the one before.
void WriteAll(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ReturnFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and tests apart; removing the
        // directory first clears what an aborted run left, so FilesInDir starts from zero.
        dir = fs::temp_directory_path() / ("qv-return-file-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    // A saved new return, as bytes.
    std::vector<uint8_t> NewReturnBytes() {
        // A fresh environment, so the saved return holds only the defaults of a new 2010 return;
        // new.fti stays in the directory.
        qv::test::TestEnv env;
        Franchise doc(2010, env.services);
        doc.SaveToFile(PathOf("new.fti"));
        return ReadAll(PathOf("new.fti"));
    }

    // The message of a failed load of the given bytes into a new return.
    std::string LoadError(const std::vector<uint8_t>& bytes) {
        WriteAll(PathOf("case.fti"), bytes);
        // Each call loads into a new environment, so one case's partial load cannot affect the
        // next; a file that loads returns "(loaded)" and fails the comparison.
        qv::test::TestEnv env;
        Franchise doc(2010, env.services);
        try {
            doc.LoadFromFile(PathOf("case.fti"));
        } catch (const Error& e) {
            return e.what();
        }
        return "(loaded)";
    }

    size_t FilesInDir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }

    fs::path dir;
};

} // namespace

TEST_F(ReturnFileTest, NewReturnIs5304BytesAndReloadsByteForByte) {
    std::vector<uint8_t> bytes = NewReturnBytes();
    // 5304 bytes: 48 of header, 4248 of record and 1008 of table streams. Byte 0 is 11, the length
    // of the signature in bytes 1 to 11.
    ASSERT_EQ(bytes.size(), 5304u);
    EXPECT_EQ(bytes[0], 11);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 12), "ostrel BLRX");
    EXPECT_EQ(LoadLE32(&bytes[12]), 7u);
    EXPECT_EQ(LoadLE32(&bytes[44]), 4248u);
    EXPECT_EQ(bytes[48 + 1], '1'); // TaxYear "10" at record offset 0
    // The table streams begin right after the record, at 48 + 4248 = 4296.
    EXPECT_EQ(std::string(bytes.begin() + 4296, bytes.begin() + 4300), "TPF0");

    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    doc.LoadFromFile(PathOf("new.fti"));
    EXPECT_EQ(doc.ReturnFileName, PathOf("new.fti"));
    doc.SaveToFile(PathOf("again.fti"));
    EXPECT_EQ(ReadAll(PathOf("again.fti")), bytes);
    EXPECT_EQ(doc.ReturnFileName, PathOf("again.fti"));
}

TEST_F(ReturnFileTest, RecordTablesAndForeignHeaderBytesSurviveLoadAndSave) {
    std::vector<uint8_t> bytes;
    {
        qv::test::TestEnv env;
        Franchise doc(2010, env.services);
        doc.Record.Set(fld::CorpName, "Acme Widgets, Inc.");
        doc.Record.Set(fld::CarriedText2, "carried over");
        // Bytes no field covers, in the record and in the header, are set raw to show that a save
        // keeps them too.
        doc.Record.Bytes[fld::Reserved1722.Def().Offset + 3] = 0x5A; // a reserved byte
        doc.Record.Set(fld::Bs1a, Money::FromDollars(-12));
        // Byte 16 holds the length of the publisher address, which PublisherAddress reads back
        // from the text at 17.
        doc.FileHeader.Bytes[16] = 5; // another publisher address
        std::memcpy(&doc.FileHeader.Bytes[17], "x.org", 5);
        doc.FileHeader.Bytes[40] = 0xEE; // a reserved header byte
        env.dm.tblCurrDebt.Append();
        env.dm.tblCurrDebt.SetText("Name", "Bank");
        env.dm.tblCurrDebt.SetText("DueWI3Yrs", "10.5");
        env.dm.tblCurrDebt.Post();
        env.dm.tblOthInvest.Append();
        env.dm.tblOthInvest.SetText("Description", "Bonds");
        env.dm.tblOthInvest.Post();
        doc.SaveToFile(PathOf("a.fti"));
        bytes = ReadAll(PathOf("a.fti"));
    }
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    doc.LoadFromFile(PathOf("a.fti"));
    EXPECT_EQ(doc.Record.Get(fld::CorpName), "Acme Widgets, Inc.");
    EXPECT_EQ(doc.Record.Get(fld::CarriedText2), "carried over");
    EXPECT_EQ(doc.FileHeader.PublisherAddress(), "x.org");
    // The text "10.5" comes back as money in units of 10000 to the dollar: 10.5 × 10000 = 105000.
    EXPECT_EQ(env.dm.tblCurrDebt.AsMoney("DueWI3Yrs").Units(), 105000);
    EXPECT_EQ(env.dm.tblOthInvest.AsText("Description"), "Bonds");
    // A table with no rows comes back empty.
    EXPECT_EQ(env.dm.tblAffiliates.RecordCount(), 0u);
    doc.SaveToFile(PathOf("b.fti"));
    EXPECT_EQ(ReadAll(PathOf("b.fti")), bytes);
}

TEST_F(ReturnFileTest, LoaderFailuresHaveTheirMessages) {
    const std::vector<uint8_t> good = NewReturnBytes();
    // Copies the good file and overwrites bytes from offset on; at() throws if a patch runs past
    // its end.
    auto with = [&](size_t offset, std::initializer_list<uint8_t> patch) {
        std::vector<uint8_t> b = good;
        for (uint8_t v : patch)
            b.at(offset++) = v;
        return b;
    };
    // Copies the good file with another record length, stored little-endian at 44.
    auto length = [&](int32_t n) {
        std::vector<uint8_t> b = good;
        StoreLE32(&b[44], static_cast<uint32_t>(n));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // A file of 44 bytes or fewer gives the plain message, and 45 bytes gives a stream read error.
    // The signature is compared byte for byte, case included, and only version 7 is taken. A
    // record length equal to the file size, one past 4248, or -1 is refused. A file cut at 4260
    // gives a stream read error, yet one cut at 1000 gives the plain message. A file missing its
    // last table byte fails the stream, and a changed table signature is an invalid format.
    const Case cases[] = {
        {"empty file", {}, "Could not read file"},
        {"44 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 44), "Could not read file"},
        {"45 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 45), "Stream read error"},
        {"signature case", with(1, {'O'}), "Could not read file - Unrecogonized File Type"},
        {"signature length byte", with(0, {10}), "Could not read file - Unrecogonized File Type"},
        {"version 6", with(12, {6}), "Could not read file - Unrecogonized File Type"},
        {"version 8", with(12, {8}), "Could not read file - Unrecogonized File Type"},
        {"record length = file size", length(5304), "Could not read file"},
        {"record length beyond the record", length(4249), "Could not read file"},
        {"negative record length", length(-1), "Could not read file"},
        {"record cut short", std::vector<uint8_t>(good.begin(), good.begin() + 4260), "Stream read error"},
        {"file shorter than its record", std::vector<uint8_t>(good.begin(), good.begin() + 1000),
         "Could not read file"},
        {"tables cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), "Stream read error"},
        {"table signature", with(4296, {'X'}), "Invalid stream format"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.bytes), c.message) << c.what;
}

TEST_F(ReturnFileTest, ARejectedHeaderIsKeptAsRead) {
    std::vector<uint8_t> bytes = NewReturnBytes();
    // Byte 12 is the format version, and 6 is refused.
    bytes[12] = 6;
    WriteAll(PathOf("v6.fti"), bytes);
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    EXPECT_THROW(doc.LoadFromFile(PathOf("v6.fti")), Error);
    // The refused header stays in FileHeader, and the file name is taken even though the load
    // threw.
    EXPECT_EQ(doc.FileHeader.FormatVersion(), 6);
    EXPECT_EQ(doc.ReturnFileName, PathOf("v6.fti"));
    // Saving that document writes a header this program can read again.
    doc.SaveToFile(PathOf("saved.fti"));
    EXPECT_EQ(ReadAll(PathOf("saved.fti"))[12], 7);
}

TEST_F(ReturnFileTest, MissingFileBeepsAndSaysSoAndChangesNothing) {
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    doc.Record.Set(fld::CorpName, "Still here");
    env.dm.tblAffiliates.Append();
    env.dm.tblAffiliates.Post();
    const std::string missing = PathOf("missing.fti");
    // A missing file throws nothing: it gives one beep and one error notice, and only
    // ReturnFileName changes.
    doc.LoadFromFile(missing);
    EXPECT_EQ(env.notices.Beeps, 1);
    ASSERT_EQ(env.notices.Errors.size(), 1u);
    EXPECT_EQ(env.notices.Errors[0], "The File " + missing + " does not exist!");
    EXPECT_EQ(doc.ReturnFileName, missing);
    EXPECT_EQ(doc.Record.Get(fld::CorpName), "Still here");
    EXPECT_EQ(env.dm.tblAffiliates.RecordCount(), 1u);
}

TEST_F(ReturnFileTest, ShortRecordLengthKeepsTheRestOfTheRecord) {
    std::vector<uint8_t> bytes = NewReturnBytes();
    // A record of 100 bytes followed directly by the table streams.
    std::vector<uint8_t> shortFile(bytes.begin(), bytes.begin() + 48 + 100);
    shortFile.insert(shortFile.end(), bytes.begin() + 4296, bytes.end());
    // The record length now says 100, so the loader takes 100 record bytes and then the tables.
    StoreLE32(&shortFile[44], 100);
    // CorpName is text with a length byte at record offset 14, so byte 62 holds 3 and bytes 63 to
    // 65 hold the letters.
    shortFile[48 + 14] = 3; // CorpName "Abc" lies within the first 100 bytes
    std::memcpy(&shortFile[48 + 15], "Abc", 3);
    WriteAll(PathOf("short.fti"), shortFile);
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    // Set before the load, this field lies past byte 100 of the record.
    doc.Record.Set(fld::Bs34, Money::FromDollars(7)); // beyond the bytes read
    doc.LoadFromFile(PathOf("short.fti"));
    EXPECT_EQ(doc.Record.Get(fld::CorpName), "Abc");
    EXPECT_EQ(doc.Record.Get(fld::Bs34), Money::FromDollars(7));
    // A field past the bytes read keeps the value it had before the load rather than being
    // cleared.
    EXPECT_EQ(doc.Record.Get(fld::F200FBeginMonth), "January");
}

TEST_F(ReturnFileTest, BlankTaxYearBecomes10) {
    std::vector<uint8_t> bytes = NewReturnBytes();
    struct Case {
        std::vector<uint8_t> stored;
        const char* loaded;
    };
    const Case cases[] = {
        {{2, ' ', ' '}, "10"}, {{0, 0, 0}, "10"}, {{2, '\t', 0x01}, "10"}, {{2, '0', '9'}, "09"}};
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.stored.size(); ++i)
            bytes.at(48 + i) = c.stored[i];
        WriteAll(PathOf("year.fti"), bytes);
        qv::test::TestEnv env;
        Franchise doc(2010, env.services);
        doc.LoadFromFile(PathOf("year.fti"));
        EXPECT_EQ(doc.Record.Get(fld::TaxYear), c.loaded);
    }
}

TEST_F(ReturnFileTest, AFailedSaveLeavesTheEarlierFileAndNoTemporaryFile) {
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    doc.SaveToFile(PathOf("keep.fti"));
    const std::vector<uint8_t> before = ReadAll(PathOf("keep.fti"));

    // Enough rows to make the file far larger than the size the process may write.
    for (int i = 0; i < 2000; ++i) {
        env.dm.tblAffiliates.Append();
        env.dm.tblAffiliates.SetText("Name", "Affiliate with a long name " + std::to_string(i));
        env.dm.tblAffiliates.Post();
    }
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // RLIMIT_FSIZE caps the size a process may write; with SIGXFSZ ignored, a write past the cap
    // fails with an error instead of ending the process.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 20000 bytes is more than the 5304-byte earlier file but far less than 2000 rows need.
    small.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        doc.SaveToFile(PathOf("keep.fti"));
    } catch (const Error& e) {
        message = e.what();
    }
    // The old limit and handler come back at once, so the rest of this test and later tests write
    // without the cap.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    // The message is the stream write text, then the quoted path, then the system's text for the
    // failed write.
    EXPECT_EQ(message, "Stream write error: \"" + PathOf("keep.fti") + "\": File too large");
    // keep.fti still holds the earlier bytes, so the failed save did not write into it.
    EXPECT_EQ(ReadAll(PathOf("keep.fti")), before);
    EXPECT_EQ(FilesInDir(), 1u) << "the temporary file is gone";

    // A folder that does not exist.
    const std::string nowhere = PathOf("no/such/folder/x.fti");
    try {
        doc.SaveToFile(nowhere);
        FAIL();
    } catch (const Error& e) {
        // Creation fails because the folder is missing, and the message ends with the system's
        // text after the quoted path.
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + nowhere + "\". No such file or directory");
    }
    // ReturnFileName takes the path even though the save failed.
    EXPECT_EQ(doc.ReturnFileName, nowhere);
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(ReturnFileTest, SaveReplacesAnExistingFileAndKeepsItsPermissions) {
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    // 9000 bytes is longer than a return, so the size check below shows that none of the old bytes
    // past 5304 remain.
    WriteAll(PathOf("old.fti"), std::vector<uint8_t>(9000, 0xAB));
    fs::permissions(PathOf("old.fti"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    doc.SaveToFile(PathOf("old.fti"));
    EXPECT_EQ(ReadAll(PathOf("old.fti")).size(), 5304u);
    // The mode the old file had, 0640, carries over to the new one.
    EXPECT_EQ(fs::status(PathOf("old.fti")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesInDir(), 1u);
}

// A file without any write permission is never replaced by a save, also for root, whom the
// system would let write it; a file some may write is replaced as before.
TEST_F(ReturnFileTest, AReadOnlyFileIsNeverReplaced) {
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    struct Case {
        const char* Name;
        fs::perms Mode;
        bool Refused;
    };
    using P = fs::perms;
    // A file with no write bit at all is refused, root included; the group-only row is refused for
    // other users but replaced when run as root.
    const Case cases[] = {
        {"read-only for all", P::owner_read | P::group_read | P::others_read, true},
        {"read-only for its owner", P::owner_read, true},
        {"read-only and executable", P::owner_read | P::owner_exec | P::group_read | P::group_exec, true},
        {"writable by its owner", P::owner_read | P::owner_write | P::group_read, false},
        {"writable by its group only", P::owner_read | P::group_read | P::group_write, geteuid() != 0},
    };
    for (const Case& c : cases) {
        const std::string path = PathOf("locked.fti");
        WriteAll(path, std::vector<uint8_t>(100, 0xCD));
        fs::permissions(path, c.Mode);
        std::string message;
        try {
            doc.SaveToFile(path);
        } catch (const Error& e) {
            message = e.what();
        }
        if (c.Refused) {
            EXPECT_EQ(message, "The File " + path + " is read-only") << c.Name;
            EXPECT_EQ(ReadAll(path), std::vector<uint8_t>(100, 0xCD)) << c.Name;
        } else {
            EXPECT_EQ(message, "") << c.Name;
            EXPECT_EQ(ReadAll(path).size(), 5304u) << c.Name;
        }
        // Whether refused or replaced, the file keeps the mode the case gave it.
        EXPECT_EQ(fs::status(path).permissions(), c.Mode) << c.Name;
        EXPECT_EQ(FilesInDir(), 1u) << c.Name << ": no temporary file is left";
        // The file gets full owner rights and is removed, so the next case writes a new file.
        fs::permissions(path, P::owner_all);
        fs::remove(path);
    }
}

// The new file takes the group of the one it replaces (and, saved by root, its owner), so a
// return in a shared folder stays the group's.
TEST_F(ReturnFileTest, AReplacedFileKeepsItsOwnerAndGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner and group";
    qv::test::TestEnv env;
    Franchise doc(2010, env.services);
    const std::string path = PathOf("shared.fti");
    WriteAll(path, std::vector<uint8_t>(100, 0xCD));
    // chown takes numeric ids, so these need no matching user or group.
    ASSERT_EQ(::chown(path.c_str(), 4321, 5432), 0);
    // set_gid is part of the mode, and the save must keep it alongside the carried-over owner and
    // group.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::set_gid;
    fs::permissions(path, mode);
    doc.SaveToFile(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // A new return was written, yet owner 4321 and group 5432 remain.
    EXPECT_EQ(st.st_size, 5304);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 5432u);
    EXPECT_EQ(fs::status(path).permissions(), mode) << "the change of owner cleared no bit";
}

// One writer per return: fti commands started as real processes at the same time on one return
// never lose a change silently (both changes are in the file, or one command failed with exit 1
// and its change is not); a writer that finds the return locked waits and then fails naming the
// holder; a read-only return is never replaced; apply never writes over its own inputs; and file
// names in messages are shown escaped.

#include "CliRun.h"
#include "Error.h"
#include "RecordFields.h"
#include "ReturnLock.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using qv::test::ReadAll;

const fs::path kExamples = fs::path(QV_SOURCE_DIR) / "examples";

// An fti process started with its standard error going to a file of its own.
class FtiProcess {
public:
    FtiProcess(const std::vector<std::string>& args, std::string errFile) : errFile_(std::move(errFile)) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 2);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            std::vector<char*> argv{const_cast<char*>(QV_FTI)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(QV_FTI, argv.data());
            ::_exit(127);
        }
    }
    // The exit status (128 + signal for a process that was killed).
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string LastErrorLine() const {
        std::string e = ReadAll(errFile_);
        while (!e.empty() && e.back() == '\n')
            e.pop_back();
        const size_t nl = e.rfind('\n');
        return nl == std::string::npos ? e : e.substr(nl + 1);
    }

private:
    std::string errFile_;
    pid_t pid_ = -1;
};

class OneWriter : public ::testing::Test {
protected:
    qv::test::TempFolder dir;
    qv::test::TestEnv env;

    std::string CopyExample(const std::string& as) {
        fs::copy_file(kExamples / "acme.fti", dir.Path() / as, fs::copy_options::overwrite_existing);
        return dir.File(as);
    }
    std::unique_ptr<qv::Franchise> Load(const std::string& path) {
        env.dm.EmptyAll();
        auto doc = std::make_unique<qv::Franchise>(2010, env.services);
        doc->LoadFromFile(path);
        return doc;
    }
    static qv::Money Dollars(int d) { return qv::Money::FromDollars(d); }
};

// What became of one command of a round: its change is in the file exactly when it succeeded, and
// a command that did not succeed failed with exit 1 because the other held the return.
void ExpectNothingLostSilently(const char* what, int round, int status, const std::string& lastLine,
                               bool changePresent, const std::string& file) {
    if (status == 0) {
        EXPECT_TRUE(changePresent) << what << " succeeded but its change is lost, round " << round;
    } else {
        EXPECT_EQ(status, 1) << what << ", round " << round;
        EXPECT_EQ(lastLine.rfind("The File " + file + " is in use by ", 0), 0u) << what << ": " << lastLine;
        EXPECT_FALSE(changePresent) << what << " failed but its change was written, round " << round;
    }
}

TEST_F(OneWriter, TwoAppliesStartedAtOnceOnOneReturnNeverLoseAChange) {
    for (int round = 0; round < 30; ++round) {
        const std::string file = CopyExample("acme.fti");
        const std::string a =
            dir.Write("a.json", R"({"record": {"Bs1a": ")" + std::to_string(1000 + round) + R"("}})");
        const std::string b =
            dir.Write("b.json", R"({"record": {"Bs2a": ")" + std::to_string(2000 + round) + R"("}})");
        FtiProcess first({"apply", file, a}, dir.File("a.err"));
        FtiProcess second({"apply", file, b}, dir.File("b.err"));
        const int firstStatus = first.Wait();
        const int secondStatus = second.Wait();
        const auto doc = Load(file);
        ExpectNothingLostSilently("the first apply", round, firstStatus, first.LastErrorLine(),
                                  doc->Record.Get(qv::fld::Bs1a) == Dollars(1000 + round), file);
        ExpectNothingLostSilently("the second apply", round, secondStatus, second.LastErrorLine(),
                                  doc->Record.Get(qv::fld::Bs2a) == Dollars(2000 + round), file);
    }
}

TEST_F(OneWriter, AnApplyRacingAComputeNeverLosesItsChange) {
    for (int round = 0; round < 30; ++round) {
        const std::string file = CopyExample("acme.fti");
        const std::string a =
            dir.Write("a.json", R"({"record": {"Bs1a": ")" + std::to_string(1000 + round) + R"("}})");
        FtiProcess compute({"compute", file}, dir.File("compute.err"));
        FtiProcess apply({"apply", file, a}, dir.File("apply.err"));
        const int computeStatus = compute.Wait();
        const int applyStatus = apply.Wait();
        const auto doc = Load(file);
        ExpectNothingLostSilently("apply", round, applyStatus, apply.LastErrorLine(),
                                  doc->Record.Get(qv::fld::Bs1a) == Dollars(1000 + round), file);
        EXPECT_TRUE(computeStatus == 0 ||
                    compute.LastErrorLine().rfind("The File " + file + " is in use by ", 0) == 0)
            << compute.LastErrorLine();
    }
}

// While another program holds the lock of the file a command writes, the command waits a few
// seconds and then fails, naming the file and who holds it; nothing is written.
TEST_F(OneWriter, AWriterOfALockedReturnFailsNamingTheHolder) {
    const std::string file = CopyExample("acme.fti");
    const std::string other = CopyExample("other.fti");
    const std::string prior = dir.File("prior.fti");
    fs::copy_file(kExamples / "sample-2009.fti", prior);
    const std::string json = dir.Write("c.json", R"({"record": {"Bs1a": "5"}})");
    const std::string before = ReadAll(file);
    qv::ReturnLock held = qv::ReturnLock::Acquire(file, std::chrono::milliseconds(0));
    qv::ReturnLock heldNew = qv::ReturnLock::Acquire(dir.File("new.fti"), std::chrono::milliseconds(0));
    const qv::LockHolder holder = qv::ReturnLock::Holder(file).value();
    auto busy = [&](const std::string& path) {
        return "The File " + path + " is in use by " + holder.User + " on " + holder.Host + " (process " +
               std::to_string(::getpid()) + ") since " + holder.Since;
    };
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string Locked;
    };
    const Case cases[] = {
        {"apply", {"apply", file, json}, file},
        {"compute", {"compute", file}, file},
        {"compute into the locked file", {"compute", other, "-o", file}, file},
        {"apply into the locked file", {"apply", other, json, "-o", file}, file},
        {"new", {"new", dir.File("new.fti")}, dir.File("new.fti")},
        {"convert", {"convert", prior, dir.File("new.fti")}, dir.File("new.fti")},
    };
    // All at once: each waits the same few seconds.
    std::vector<std::unique_ptr<FtiProcess>> running;
    for (size_t i = 0; i < std::size(cases); ++i)
        running.push_back(std::make_unique<FtiProcess>(cases[i].Args, dir.File("err" + std::to_string(i))));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(running[i]->Wait(), 1) << cases[i].Name;
        EXPECT_EQ(running[i]->LastErrorLine(), busy(cases[i].Locked)) << cases[i].Name;
    }
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_FALSE(fs::exists(dir.File("new.fti")));

    // Once the holder lets go, the same command goes through, and leaves no lock file behind.
    held.Release();
    EXPECT_EQ(qv::test::RunFti({"apply", file, json}).status, 0);
    EXPECT_EQ(Load(file)->Record.Get(qv::fld::Bs1a), Dollars(5));
    EXPECT_FALSE(fs::exists(dir.File(".acme.fti.lock")));
}

TEST_F(OneWriter, AReadOnlyReturnIsNotReplacedByApplyOrCompute) {
    const std::string file = CopyExample("acme.fti");
    const std::string json = dir.Write("c.json", R"({"record": {"Bs1a": "5"}})");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadAll(file);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"apply", file, json}, std::vector<std::string>{"compute", file}}) {
        const qv::test::FtiResult r = qv::test::RunFti(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.LastErrorLine(), "The File " + file + " is read-only") << args[0];
        EXPECT_EQ(ReadAll(file), before) << args[0];
        EXPECT_EQ(fs::status(file).permissions(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // Written elsewhere, the read-only return is only read.
    EXPECT_EQ(qv::test::RunFti({"apply", file, json, "-o", dir.File("copy.fti")}).status, 0);
    EXPECT_EQ(Load(dir.File("copy.fti"))->Record.Get(qv::fld::Bs1a), Dollars(5));
}

// The changes files are inputs: apply never writes the return over one of them, under any name.
TEST_F(OneWriter, ApplyRefusesToWriteOverItsChangesFiles) {
    const std::string file = CopyExample("acme.fti");
    const std::string json = dir.Write("c.json", R"({"record": {"Bs1a": "5"}})");
    const std::string csv = dir.Write("debts.csv", "Name,IssueDate,MaturityDate,OriginalAmount,DueWI3Yrs\n"
                                                   "Bank,01/15/2009,01/15/2012,100.00,50.00\n");
    fs::create_symlink(json, dir.Path() / "json-link.json");
    fs::create_hard_link(csv, dir.Path() / "csv-hard.csv");
    const std::string table = "tblCurrDebt=" + csv;
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string Input;
    };
    const Case cases[] = {
        {"-o the changes file", {"apply", file, json, "-o", json}, json},
        {"-o a link to the changes file", {"apply", file, json, "-o", dir.File("json-link.json")}, json},
        {"-o a CSV file", {"apply", file, json, "--table", table, "-o", csv}, csv},
        {"-o another name of a CSV file",
         {"apply", file, json, "--table", table, "-o", dir.File("csv-hard.csv")},
         csv},
        {"the changes file as the return", {"apply", json, json}, json},
    };
    const std::string jsonBefore = ReadAll(json), csvBefore = ReadAll(csv), fileBefore = ReadAll(file);
    for (const Case& c : cases) {
        const qv::test::FtiResult r = qv::test::RunFti(c.Args);
        EXPECT_EQ(r.status, 1) << c.Name;
        EXPECT_EQ(r.LastErrorLine(), "The return cannot be written over the changes file " + c.Input + ".")
            << c.Name;
        EXPECT_EQ(ReadAll(json), jsonBefore) << c.Name;
        EXPECT_EQ(ReadAll(csv), csvBefore) << c.Name;
        EXPECT_EQ(ReadAll(file), fileBefore) << c.Name;
    }
}

// A line end or a byte that is not UTF-8 in a file name is shown escaped, once.
TEST_F(OneWriter, FileNamesInMessagesAreShownEscaped) {
    struct Case {
        const char* Name;
        std::string File;
        std::string Shown;
    };
    const Case cases[] = {
        {"a line end", dir.File("two\nlines.fti"), dir.File("two\\nlines.fti")},
        {"a byte that is not UTF-8", dir.File("S\xE9ring.fti"), dir.File("S\\xE9ring.fti")},
    };
    for (const Case& c : cases) {
        for (const char* command : {"show", "compute", "check", "print"}) {
            const qv::test::FtiResult r = qv::test::RunFti({command, c.File});
            EXPECT_EQ(r.status, 1) << c.Name << " " << command;
            EXPECT_EQ(r.err, "The File " + c.Shown + " does not exist!\n") << c.Name << " " << command;
        }
        // A file that is there but is not a return.
        dir.Write(fs::path(c.File).filename().string(), std::string(100, 'x'));
        const qv::test::FtiResult r = qv::test::RunFti({"show", c.File});
        EXPECT_EQ(r.err, "\"" + c.Shown + "\": Could not read file - Unrecogonized File Type\n") << c.Name;
    }
}

} // namespace

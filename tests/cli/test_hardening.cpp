// What the commands promise whatever they are given: no file written over, no hang, memory bounded
// by the file, links written through, a clear message under a file-size limit, one winner of a race
// for a new name, and no terminal control sequence echoed from a file. The tool runs as its own
// process here, as a user starts it, so that signals, limits and memory are its own.

#include "../document/StreamBuilder.h"
#include "CliNotices.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kExamples = fs::path(QV_SOURCE_DIR) / "examples";

struct Outcome {
    int status = -1;   // exit status, or 128 + signal
    std::string err;   // standard error
    long maxRssKb = 0; // the child's peak resident memory
};

// Runs fti with the arguments; `limitFileBlocks` > 0 sets a file-size limit (in bytes) first. A
// run that has not ended after `timeoutSeconds` is killed and reported as status -2.
Outcome Fti(const std::vector<std::string>& args, const qv::test::TempFolder& dir, rlim_t fileSizeLimit = 0,
            int timeoutSeconds = 60) {
    const std::string errFile = dir.File("stderr.txt");
    pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        if (fileSizeLimit > 0) {
            struct rlimit r {
                fileSizeLimit, fileSizeLimit
            };
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        ::alarm(static_cast<unsigned>(timeoutSeconds));
        std::vector<char*> argv{const_cast<char*>(QV_FTI)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QV_FTI, argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    Outcome o;
    if (WIFEXITED(status))
        o.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        o.status = WTERMSIG(status) == SIGALRM ? -2 : 128 + WTERMSIG(status);
    o.err = qv::test::ReadAll(errFile);
    fs::remove(errFile);
    o.maxRssKb = usage.ru_maxrss;
    return o;
}

std::string LastLine(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const size_t nl = text.rfind('\n');
    return nl == std::string::npos ? text : text.substr(nl + 1);
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Hardening : public ::testing::Test {
protected:
    qv::test::TempFolder dir;
    std::string Copy(const std::string& example, const std::string& as) {
        fs::copy_file(kExamples / example, dir.Path() / as);
        return dir.File(as);
    }
};

TEST_F(Hardening, APriorYearReturnIsNotWrittenOverUnderAnyOtherName) {
    const std::string prior = Copy("sample-2009.fti", "s.fti");
    const std::string before = qv::test::ReadAll(prior);
    fs::create_symlink(prior, dir.Path() / "link.fti");
    fs::create_hard_link(prior, dir.Path() / "hard.fti");
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    for (const std::string& out : {std::string("./s.fti"), prior, dir.File("sub/../s.fti"),
                                   dir.File("link.fti"), dir.File("hard.fti")}) {
        fs::create_directories(dir.Path() / "sub");
        for (const char* command : {"compute", "apply"}) {
            std::vector<std::string> args{command, "s.fti"};
            if (std::string(command) == "apply")
                args.push_back(dir.Write("none.json", "{}"));
            args.insert(args.end(), {"-o", out});
            const Outcome o = Fti(args, dir);
            EXPECT_EQ(o.status, 1) << command << " -o " << out;
            EXPECT_NE(LastLine(o.err).find("is a return of the 2009 edition"), std::string::npos) << o.err;
        }
        EXPECT_EQ(qv::test::ReadAll(prior), before) << out;
    }
    // Nor is the return itself the PDF of a print, under another spelling.
    const std::string current = Copy("acme.fti", "acme.fti");
    fs::create_symlink(current, dir.Path() / "acme-link.pdf");
    const Outcome o = Fti({"print", current, "-o", dir.File("acme-link.pdf")}, dir);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(qv::test::ReadAll(current), qv::test::ReadAll(kExamples / "acme.fti"));
}

TEST_F(Hardening, ANamedPipeOrADeviceIsRefusedAtOnce) {
    const std::string fifo = dir.File("p.fti");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string current = Copy("acme.fti", "a.fti");
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"show", fifo},
                                               {"compute", fifo},
                                               {"check", fifo},
                                               {"print", fifo},
                                               {"apply", current, fifo},
                                               {"print", current, "--template", fifo},
                                               {"show", "/dev/zero"}}) {
        const Outcome o = Fti(args, dir, 0, 10);
        EXPECT_EQ(o.status, 1) << args[0] << " " << args.back() << " (-2 is a hang)";
        // A template that cannot be read prints no page, as the print run reports.
        if (args.size() != 4) {
            EXPECT_EQ(LastLine(o.err), "Cannot open file \"" + args.back() + "\". It is not a regular file.");
        }
    }
}

// A return whose first table stream announces a column name as long as the rest of the file, with
// nothing but zeros after it: the file costs no disk, the reading of it at most its size in memory.
TEST_F(Hardening, AHugeTextInASparseFileStaysWithinTheMemoryBound) {
    const std::string blank = dir.File("blank.fti");
    {
        qv::test::TestEnv env;
        qv::Franchise(2010, env.services).SaveToFile(blank);
    }
    const std::string head = qv::test::ReadAll(blank).substr(0, 48 + 4248);
    // The 2 GB case is the one users met; the others are smaller only to keep the test quick.
    struct Case {
        int tag;
        uint64_t size;
    };
    for (const Case c : {Case{20, 2ull << 30}, Case{18, 512ull << 20}, Case{12, 512ull << 20}}) {
        StreamBuilder s;
        s.Signature().Int16(251).List().Raw({c.tag});
        // The text takes every byte that follows its length, to the end of the file.
        uint64_t size = c.size;
        uint64_t rest = size - head.size() - s.bytes.size() - 4;
        if (c.tag == 18 && rest % 2 != 0)
            ++size, ++rest;
        s.Len(c.tag == 18 ? rest / 2 : rest);
        const std::string file = dir.Write("sparse.fti", head + std::string(s.bytes.begin(), s.bytes.end()));
        fs::resize_file(file, size);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        if (static_cast<uint64_t>(st.st_blocks) * 512 >= size / 2)
            GTEST_SKIP() << "the file system here has no sparse files";
        const Outcome o = Fti({"show", file}, dir, 0, 300);
        EXPECT_EQ(o.status, 1) << "tag " << c.tag;
        EXPECT_EQ(LastLine(o.err), "\"" + file + "\": Stream read error") << "tag " << c.tag;
        EXPECT_LT(o.maxRssKb, static_cast<long>(3 * size / 1024 + 20 * 1024)) << "tag " << c.tag;
        // The converted text is all it holds: no second or third copy of it.
        const uint64_t text = c.tag == 18 ? rest / 2 : rest;
        EXPECT_LT(o.maxRssKb, static_cast<long>(text / 1024 + 64 * 1024)) << "tag " << c.tag;
        fs::remove(file);
    }
}

TEST_F(Hardening, ALinkAsOutputIsWrittenThroughAndStays) {
    fs::create_directories(dir.Path() / "real");
    fs::create_symlink("real/none.fti", dir.Path() / "d.fti"); // dangling: the file is created
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    Outcome o = Fti({"new", "d.fti"}, dir);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "d.fti"));
    EXPECT_EQ(fs::file_size(dir.Path() / "real" / "none.fti"), 5304u);
    // A save through a link to an existing file replaces that file and keeps the link.
    o = Fti({"compute", Copy("acme.fti", "real/acme.fti"), "-o", "d.fti"}, dir);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "d.fti"));
    EXPECT_EQ(qv::test::ReadAll(dir.File("real/none.fti")), qv::test::ReadAll(dir.File("real/acme.fti")));
    EXPECT_EQ(FilesIn(dir.Path() / "real"), (std::vector<std::string>{"acme.fti", "none.fti"}));
}

TEST_F(Hardening, AFileSizeLimitGivesAMessageAndLeavesNoTemporaryFile) {
    const std::string source = Copy("acme.fti", "acme.fti");
    const Outcome o = Fti({"compute", source, "-o", dir.File("out.fti")}, dir, 2048);
    EXPECT_EQ(o.status, 1) << "not killed by the signal";
    EXPECT_EQ(LastLine(o.err), "Stream write error: \"" + dir.File("out.fti") + "\": File too large");
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"acme.fti"}));
}

TEST_F(Hardening, AStaleTemporaryFileOfAKilledSaveIsRemovedByTheNextSave) {
    // Left by a process that no longer runs, and one of a running process (this one).
    dir.Write(".r.fti.2147483000-0badf00d.tmp", "half");
    const std::string live = ".r.fti." + std::to_string(::getpid()) + "-00c0ffee.tmp";
    dir.Write(live, "busy");
    dir.Write(".other.fti.2147483000-0badf00d.tmp", "another target's");
    const Outcome o = Fti({"new", dir.File("r.fti")}, dir);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(FilesIn(dir.Path()),
              (std::vector<std::string>{".other.fti.2147483000-0badf00d.tmp", live, "r.fti"}));
}

TEST_F(Hardening, OfTwoNewReturnsOnOneNameExactlyOneIsCreated) {
    for (int round = 0; round < 20; ++round) {
        const std::string target = dir.File("race.fti");
        int wins = 0;
        std::vector<pid_t> children;
        for (int k = 0; k < 2; ++k) {
            pid_t pid = fork();
            if (pid == 0) {
                const int devnull = ::open("/dev/null", O_WRONLY);
                ::dup2(devnull, 2);
                ::execl(QV_FTI, QV_FTI, "new", target.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            wins += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        EXPECT_EQ(wins, 1) << "round " << round;
        EXPECT_EQ(fs::file_size(target), 5304u);
        fs::remove(target);
        EXPECT_TRUE(fs::is_empty(dir.Path())) << "round " << round;
    }
}

// An unknown column type named with an escape sequence that would retitle the terminal, and a
// Windows-1252 letter.
TEST_F(Hardening, BytesFromAFileArePrintedAsTextWithControlsEscaped) {
    const std::string blank = dir.File("blank.fti");
    {
        qv::test::TestEnv env;
        qv::Franchise(2010, env.services).SaveToFile(blank);
    }
    StreamBuilder s;
    s.Signature().Int16(251).List().Column(251, "Name", "S\xE9ring\x1B]0;owned\x07", 30).End().List().End();
    const std::string file = dir.Write("evil.fti", qv::test::ReadAll(blank).substr(0, 48 + 4248) +
                                                       std::string(s.bytes.begin(), s.bytes.end()));
    const Outcome o = Fti({"show", file}, dir);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(LastLine(o.err), "\"" + file + "\": Unknown field type (S\xC3\xA9ring\\x1B]0;owned\\x07)");
}

struct PrintableCase {
    const char* name;
    const char* text;
    const char* shown;
};

class PrintableText : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableText, KeepsTextAndEscapesControls) {
    EXPECT_EQ(qv::cli::Printable(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PrintableText,
    ::testing::Values(PrintableCase{"PlainAscii", "The File x.fti does not exist!",
                                    "The File x.fti does not exist!"},
                      PrintableCase{"Utf8Kept", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
                      PrintableCase{"Cp1252ByteConverted", "S\xE9ring \x80", "S\xC3\xA9ring \xE2\x82\xAC"},
                      PrintableCase{"EscapeAndBell", "a\x1B[31mb\x07", "a\\x1B[31mb\\x07"},
                      PrintableCase{"LineEndsKept", "one\r\ntwo\nthree\tfour", "one\r\ntwo\nthree\tfour"},
                      PrintableCase{"LoneCarriageReturn", "shown\rhidden", "shown\\x0Dhidden"},
                      PrintableCase{"C1ControlInUtf8",
                                    "a\xC2\x9B"
                                    "b",
                                    "a\\x9Bb"},
                      PrintableCase{"UndefinedCp1252Byte",
                                    "a\x81"
                                    "b",
                                    "a\\x81b"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace

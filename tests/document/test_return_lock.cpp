// The lock of a return file: taken, refused while held (with who holds it), taken over from a
// program that died, shared by every spelling of one file, and reported when no lock file can be
// made. And the locked read-modify-write built on it.

#include "Error.h"
#include "FileIdentity.h"
#include "ReturnLock.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using qv::FileChange;
using qv::FileIdentity;
using qv::LockHolder;
using qv::LockOutcome;
using qv::ReturnLock;
using qv::test::ReadAll;

std::string HostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

class ReturnLockTest : public ::testing::Test {
protected:
    qv::test::TempFolder dir;
    std::string file = dir.Write("acme.fti", "a return");

    // Runs `child` in a forked process that tells the test when it holds the lock (one byte down a
    // pipe) and then waits to be killed, or ends without letting go when `child` returns false.
    pid_t HoldInChild(bool waitToBeKilled) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ReturnLock::Attempt a = ReturnLock::TryAcquire(file);
            const char held = a.Outcome == LockOutcome::Acquired ? 'y' : 'n';
            [[maybe_unused]] const ssize_t sent = ::write(ready[1], &held, 1);
            if (waitToBeKilled) {
                while (true)
                    ::pause();
            }
            // Ends as a crash would: no destructor lets go of the lock or removes its file.
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(held, 'y');
        return pid;
    }
};

TEST_F(ReturnLockTest, ALockHeldIsBusyForEveryOtherLockWithWhoHoldsIt) {
    ReturnLock::Attempt first = ReturnLock::TryAcquire(file);
    ASSERT_EQ(first.Outcome, LockOutcome::Acquired);
    ASSERT_TRUE(first.Lock && first.Lock->Held());
    EXPECT_EQ(ReturnLock::LockFileOf(file), dir.File(".acme.fti.lock"));
    EXPECT_TRUE(fs::exists(dir / ".acme.fti.lock"));

    // Within one process too: the window's lock stops a second lock of the same program.
    ReturnLock::Attempt second = ReturnLock::TryAcquire(file);
    EXPECT_EQ(second.Outcome, LockOutcome::Busy);
    EXPECT_FALSE(second.Lock);
    const LockHolder& holder = second.Holder;
    EXPECT_FALSE(holder.User.empty());
    EXPECT_EQ(holder.Host, HostName());
    EXPECT_EQ(holder.Pid, static_cast<long>(::getpid()));
    // "2026-12-11T09:30:05Z"
    ASSERT_EQ(holder.Since.size(), 20u) << holder.Since;
    EXPECT_EQ(holder.Since[10], 'T');
    EXPECT_EQ(holder.Since.back(), 'Z');
    EXPECT_EQ(ReturnLock::Holder(file), holder);

    const std::string busy = "The File " + file + " is in use by " + holder.User + " on " + holder.Host +
                             " (process " + std::to_string(::getpid()) + ") since " + holder.Since;
    EXPECT_EQ(second.Message(file), busy);
    try {
        ReturnLock::Acquire(file, std::chrono::milliseconds(0));
        ADD_FAILURE() << "a second lock was taken";
    } catch (const qv::Error& e) {
        EXPECT_EQ(e.what(), busy);
    }

    // Let go: the lock file goes, and the next one takes the lock.
    first.Lock->Release();
    EXPECT_FALSE(first.Lock->Held());
    EXPECT_FALSE(fs::exists(dir / ".acme.fti.lock"));
    EXPECT_EQ(ReturnLock::Holder(file), std::nullopt);
    EXPECT_EQ(ReturnLock::TryAcquire(file).Outcome, LockOutcome::Acquired);
    EXPECT_FALSE(fs::exists(dir / ".acme.fti.lock")) << "the attempt's lock went with it";
}

TEST_F(ReturnLockTest, AMovedLockIsHeldByItsNewOwnerAndGoesWithIt) {
    std::optional<ReturnLock> kept;
    {
        ReturnLock lock = ReturnLock::Acquire(file, std::chrono::milliseconds(0));
        kept.emplace(std::move(lock));
        EXPECT_FALSE(lock.Held());
    }
    ASSERT_TRUE(kept->Held());
    EXPECT_EQ(kept->ReturnPath(), file);
    EXPECT_EQ(ReturnLock::TryAcquire(file).Outcome, LockOutcome::Busy);
    kept.reset();
    EXPECT_FALSE(fs::exists(dir / ".acme.fti.lock"));
}

// A program that ended without letting go (crashed, killed) leaves its lock file; the system has
// let go of its lock, so the next program takes it over.
TEST_F(ReturnLockTest, TheLockOfAProgramThatDiedIsTakenOver) {
    struct Case {
        const char* Name;
        bool Killed;
    };
    for (const Case c : {Case{"ended without letting go", false}, Case{"killed while holding it", true}}) {
        const pid_t child = HoldInChild(c.Killed);
        if (c.Killed) {
            const std::optional<LockHolder> holder = ReturnLock::Holder(file);
            ASSERT_TRUE(holder) << c.Name;
            EXPECT_EQ(holder->Pid, static_cast<long>(child)) << c.Name;
            EXPECT_EQ(ReturnLock::TryAcquire(file).Outcome, LockOutcome::Busy) << c.Name;
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(fs::exists(dir / ".acme.fti.lock")) << c.Name << ": the lock file stays behind";
        EXPECT_EQ(ReturnLock::Holder(file), std::nullopt) << c.Name;
        ReturnLock::Attempt taken = ReturnLock::TryAcquire(file);
        ASSERT_EQ(taken.Outcome, LockOutcome::Acquired) << c.Name;
        EXPECT_EQ(ReturnLock::Holder(file).value_or(LockHolder{}).Pid, static_cast<long>(::getpid()))
            << c.Name;
    }
}

TEST_F(ReturnLockTest, EverySpellingOfOneFileSharesItsLock) {
    fs::create_directory(dir / "sub");
    fs::create_symlink(file, dir / "link.fti");
    fs::create_symlink("../acme.fti", dir / "sub" / "relative-link.fti");
    ReturnLock lock = ReturnLock::Acquire(file, std::chrono::milliseconds(0));
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.Path());
    for (const std::string& spelling :
         {std::string("acme.fti"), std::string("./sub/../acme.fti"), dir.File("link.fti"),
          dir.File("sub/relative-link.fti"), dir.File("sub/../acme.fti")}) {
        EXPECT_EQ(ReturnLock::LockFileOf(spelling), dir.File(".acme.fti.lock")) << spelling;
        EXPECT_EQ(ReturnLock::TryAcquire(spelling).Outcome, LockOutcome::Busy) << spelling;
    }
    fs::current_path(cwd);
    // A file not yet there is locked as well, under the name it will have.
    EXPECT_EQ(ReturnLock::TryAcquire(dir.File("new.fti")).Outcome, LockOutcome::Acquired);
}

// Where no lock file can be made, the caller is told so (and why), apart from a lock that is busy.
TEST_F(ReturnLockTest, AFolderThatCannotHoldALockFileIsReportedAsSuch) {
    fs::create_directory(dir / ".folder.fti.lock");
    const std::string victim = dir.Write("victim.txt", "not to be emptied");
    fs::create_symlink(victim, dir / ".linked.fti.lock");
    struct Case {
        const char* Name;
        std::string Return;
        std::string Reason;
    };
    const Case cases[] = {
        {"a missing folder", dir.File("gone/acme.fti"), "No such file or directory"},
        {"a folder where the lock file goes", dir.File("folder.fti"), "Is a directory"},
        // Never followed: a link planted there would have the lock empty another file.
        {"a link where the lock file goes", dir.File("linked.fti"), "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        ReturnLock::Attempt a = ReturnLock::TryAcquire(c.Return);
        EXPECT_EQ(a.Outcome, LockOutcome::CannotLock) << c.Name;
        EXPECT_EQ(a.Reason, c.Reason) << c.Name;
        EXPECT_EQ(a.Message(c.Return), "The File " + c.Return + " cannot be locked: " + c.Reason) << c.Name;
        try {
            ReturnLock::Acquire(c.Return, std::chrono::milliseconds(0));
            ADD_FAILURE() << c.Name;
        } catch (const qv::Error& e) {
            EXPECT_EQ(e.what(), a.Message(c.Return)) << c.Name;
        }
    }
    EXPECT_EQ(ReadAll(victim), "not to be emptied");
}

// Another user's lock file, which this user may not write: busy while its owner holds it, and not
// taken over when it does not (it is reported as a lock that cannot be made).
TEST_F(ReturnLockTest, AnotherUsersLockFileIsBusyOrCannotBeTakenOver) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    fs::permissions(dir.Path(), fs::perms::all);
    // 0: busy, 1: cannot lock, 2: anything else.
    auto asNobody = [&]() {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            ReturnLock::Attempt a = ReturnLock::TryAcquire(file);
            ::_exit(a.Outcome == LockOutcome::Busy                                            ? 0
                    : a.Outcome == LockOutcome::CannotLock && a.Reason == "Permission denied" ? 1
                                                                                              : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    std::optional<ReturnLock> lock = ReturnLock::Acquire(file, std::chrono::milliseconds(0));
    EXPECT_EQ(asNobody(), 0);
    // Left behind by a holder that died: the lock file stays, and is not nobody's to take.
    const std::string text = ReadAll(dir.File(".acme.fti.lock"));
    lock.reset();
    dir.Write(".acme.fti.lock", text);
    fs::permissions(dir / ".acme.fti.lock", fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(asNobody(), 1);
}

TEST_F(ReturnLockTest, ASaveUnderTheLockKeepsTheLockAndItsFile) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    ReturnLock lock = ReturnLock::Acquire(file, std::chrono::milliseconds(0));
    doc.SaveToFile(file);
    EXPECT_EQ(fs::file_size(file), 5304u);
    EXPECT_EQ(ReturnLock::TryAcquire(file).Outcome, LockOutcome::Busy);
    EXPECT_TRUE(fs::exists(dir / ".acme.fti.lock"));
}

// ---------------------------------------------------------------------------------------------
// The locked read-modify-write.

TEST_F(ReturnLockTest, UpdateReturnFileHoldsTheLockFromTheReadToTheSave) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    bool busyWhileReading = false;
    qv::UpdateReturnFile(file, qv::AtomicFileWriter::Mode::Replace, std::chrono::milliseconds(0),
                         [&]() -> qv::Franchise& {
                             busyWhileReading = ReturnLock::TryAcquire(file).Outcome == LockOutcome::Busy;
                             return doc;
                         });
    EXPECT_TRUE(busyWhileReading);
    EXPECT_EQ(fs::file_size(file), 5304u);
    EXPECT_FALSE(fs::exists(dir / ".acme.fti.lock"));

    // Another writer's lock: nothing is read or written.
    ReturnLock other = ReturnLock::Acquire(file, std::chrono::milliseconds(0));
    const std::string before = ReadAll(file);
    bool read = false;
    EXPECT_THROW(qv::UpdateReturnFile(file, qv::AtomicFileWriter::Mode::Replace, std::chrono::milliseconds(0),
                                      [&]() -> qv::Franchise& {
                                          read = true;
                                          return doc;
                                      }),
                 qv::Error);
    EXPECT_FALSE(read);
    EXPECT_EQ(ReadAll(file), before);
}

// A program that does not take the lock and changes the file while it is read: the step fails and
// that program's change stays.
TEST_F(ReturnLockTest, UpdateReturnFileRefusesToWriteOverAChangeMadeMeanwhile) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    struct Case {
        const char* Name;
        std::string Target;
        std::function<void(const std::string&)> Meanwhile;
        qv::AtomicFileWriter::Mode Mode;
    };
    const Case cases[] = {
        {"rewritten", file,
         [&](const std::string& p) { dir.Write(fs::path(p).filename().string(), "another one"); },
         qv::AtomicFileWriter::Mode::Replace},
        {"removed", file, [](const std::string& p) { fs::remove(p); }, qv::AtomicFileWriter::Mode::Replace},
        {"made where there was nothing", dir.File("new.fti"),
         [&](const std::string& p) { dir.Write(fs::path(p).filename().string(), "made meanwhile"); },
         qv::AtomicFileWriter::Mode::Replace},
    };
    for (const Case& c : cases) {
        dir.Write("acme.fti", "a return");
        std::string after;
        try {
            qv::UpdateReturnFile(c.Target, c.Mode, std::chrono::milliseconds(0), [&]() -> qv::Franchise& {
                c.Meanwhile(c.Target);
                after = fs::exists(c.Target) ? ReadAll(c.Target) : "";
                return doc;
            });
            ADD_FAILURE() << c.Name << ": written";
        } catch (const qv::Error& e) {
            EXPECT_EQ(e.what(),
                      "The File " + c.Target + " was changed by another program; nothing was written")
                << c.Name;
        }
        EXPECT_EQ(fs::exists(c.Target) ? ReadAll(c.Target) : "", after) << c.Name;
        fs::remove(dir / "new.fti");
    }
}

// ---------------------------------------------------------------------------------------------
// The identity of a file.

TEST(FileIdentityTest, TellsWhetherTheFileIsStillTheOneCaptured) {
    qv::test::TempFolder dir;
    const std::string path = dir.File("acme.fti");
    struct Case {
        const char* Name;
        std::function<void()> Change;
        FileChange Hashed;   // against a capture with the hash of the bytes
        FileChange Unhashed; // against one of the metadata alone
    };
    auto laterTime = [&] { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5)); };
    const Case cases[] = {
        {"untouched", [] {}, FileChange::None, FileChange::None},
        {"touched", laterTime, FileChange::SameBytes, FileChange::Changed},
        {"the same bytes in a new file",
         [&] {
             dir.Write("copy.tmp", "0123456789");
             fs::rename(dir / "copy.tmp", path);
         },
         FileChange::SameBytes, FileChange::Changed},
        {"other bytes of the same length, at another time",
         [&] {
             dir.Write("acme.fti", "9876543210");
             laterTime();
         },
         FileChange::Changed, FileChange::Changed},
        {"other bytes, the time kept",
         [&] {
             const auto time = fs::last_write_time(path);
             dir.Write("acme.fti", "0123456789 and more");
             fs::last_write_time(path, time);
         },
         FileChange::Changed, FileChange::Changed},
        {"removed", [&] { fs::remove(path); }, FileChange::Removed, FileChange::Removed},
    };
    for (const Case& c : cases) {
        dir.Write("acme.fti", "0123456789");
        const std::optional<FileIdentity> hashed = FileIdentity::Capture(path);
        const std::optional<FileIdentity> unhashed = FileIdentity::Capture(path, FileIdentity::Bytes::Skip);
        ASSERT_TRUE(hashed && hashed->Hash) << c.Name;
        ASSERT_TRUE(unhashed && !unhashed->Hash) << c.Name;
        EXPECT_EQ(hashed->Size, 10u);
        c.Change();
        EXPECT_EQ(qv::CompareFile(*hashed, path), c.Hashed) << c.Name;
        EXPECT_EQ(qv::CompareFile(*unhashed, path), c.Unhashed) << c.Name;
    }
    EXPECT_EQ(FileIdentity::Capture(dir.File("missing.fti")), std::nullopt);
}

TEST(FileIdentityTest, EqualBytesHashAlikeAndOtherBytesNot) {
    qv::test::TempFolder dir;
    std::string big(300 * 1024, 'x'); // more than one block of the hash
    const std::string a = dir.Write("a", big);
    const std::string b = dir.Write("b", big);
    big[200 * 1024] = 'y';
    const std::string c = dir.Write("c", big);
    const std::string d = dir.Write("d", big.substr(0, big.size() - 1));
    EXPECT_EQ(qv::HashFileBytes(a), qv::HashFileBytes(b));
    EXPECT_NE(qv::HashFileBytes(a), qv::HashFileBytes(c));
    EXPECT_NE(qv::HashFileBytes(c), qv::HashFileBytes(d));
    EXPECT_THROW(qv::HashFileBytes(dir.File("missing")), qv::Error);
}

} // namespace

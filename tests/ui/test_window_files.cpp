// One writer per return, as the window keeps it: the lock on the file it has open, a second window
// or fti against it, a file another program changed, and files the window may not write.

#include "ReturnLock.h"
#include "WindowFixture.h"

#include <QAction>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <fstream>

namespace qv::test {
namespace {

using Answer = Notices::Answer;
namespace fs = std::filesystem;

// Adds two helpers to WindowTest: one writes a return straight to disk as another program would,
// and one runs fti as a child process and reports how it ended.
class Files : public WindowTest {
protected:
    // A program that does not take the lock writes the return: cash becomes `dollars`.
    void WrittenElsewhere(const std::string& path, int64_t dollars) {
        // Reads the file and writes it back with only cash changed, so every other field stays as
        // it was on disk.
        auto doc = Load(path);
        doc->Record.Set(fld::Bs1a, Money::FromDollars(dollars));
        doc->SaveToFile(path);
    }
    // Waits at most 60 seconds; the exit code comes back through status and standard error through
    // err, and the returned exit status tells a crash from a nonzero code.
    QProcess::ExitStatus RunFti(const QStringList& args, int& status, std::string& err) {
        QProcess fti;
        fti.start(QV_FTI, args);
        fti.waitForFinished(60000);
        status = fti.exitCode();
        err = fti.readAllStandardError().toStdString();
        return fti.exitStatus();
    }
};

TEST_F(Files, AnOpenReturnIsLockedAgainstFtiUntilTheWindowLetsGo) {
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord&) {});
    const std::string changes = PathOf("c.json");
    // The change sets Bs2a to 75, while the written return starts with Bs2a at zero, as the check
    // after the refused apply confirms.
    std::ofstream(changes) << R"({"record": {"Bs2a": "75"}})";
    Show(path);
    // Show took the lock, so the holder recorded is this test process.
    const std::optional<LockHolder> holder = ReturnLock::Holder(path);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->Pid, QCoreApplication::applicationPid());

    int status = 0;
    std::string err;
    RunFti({"apply", QString::fromStdString(path), QString::fromStdString(changes)}, status, err);
    // fti exits with 1 and names the holder on standard error while the window keeps the file.
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("is in use by"), std::string::npos) << err;
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs2a), Money()) << "nothing written";

    // New gives the file up; fti writes it then.
    Action("FileNew1")->trigger();
    EXPECT_FALSE(ReturnLock::Holder(path).has_value());
    RunFti({"apply", QString::fromStdString(path), QString::fromStdString(changes)}, status, err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs2a), Money::FromDollars(75));
}

TEST_F(Files, ASecondWindowOpensAHeldReturnReadOnlyOrNotAtAll) {
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord& r) { r.Set(fld::CorpName, "Acme"); });
    Show(path);
    // The second window shares services and prompts with the first, so queued answers go to
    // whichever window asks next.
    ui::TfMain second(services, prompts);
    second.RecoveryFolder = RecoveryFolder();
    second.show();

    // Cancel: the second window keeps what it had.
    prompts.OpenFiles.push_back(path);
    prompts.Choices.push_back(1);
    second.findChild<QAction*>("FileOpen1")->trigger();
    ASSERT_EQ(prompts.Shown("choose").size(), 1u);
    EXPECT_NE(prompts.Shown("choose")[0].find("The return acme.fti is open in "), std::string::npos);
    EXPECT_NE(prompts.Shown("choose")[0].find("Open it read-only?"), std::string::npos);
    EXPECT_EQ(second.CurrentFileName, "Untitled");

    // Read-only: shown, but Save goes to Save As and never writes the file.
    prompts.OpenFiles.push_back(path);
    prompts.Choices.push_back(0);
    second.findChild<QAction*>("FileOpen1")->trigger();
    EXPECT_EQ(second.CurrentFileName, path);
    EXPECT_TRUE(second.ReadOnlyReturn);
    EXPECT_EQ(second.windowTitle().toStdString(), "Acme \u2013 acme.fti (read-only)[*] \u2013 Quorvex 2010");
    EXPECT_EQ(FromCp(second.Doc().Record.Get(fld::CorpName)), "Acme");
    second.findChild<QLineEdit*>("eBs1a")->setText("9");
    // Save of a read-only return asks for a name; giving the held file again, even with overwrite
    // confirmed, fails with the lock's error and leaves cash at zero.
    prompts.SaveFiles.push_back(path);
    prompts.Answers.push_back(Answer::Yes); // OK to overwrite
    EXPECT_FALSE(second.FileSave1Execute()) << "the file is the first window's";
    EXPECT_NE(prompts.Shown("error").back().find("is in use by"), std::string::npos);
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money());
    // A path of its own succeeds, and the window stops being read-only.
    prompts.SaveFiles.push_back(PathOf("copy.fti"));
    EXPECT_TRUE(second.FileSave1Execute());
    EXPECT_EQ(second.CurrentFileName, PathOf("copy.fti"));
    EXPECT_FALSE(second.ReadOnlyReturn) << "its own file now";
    EXPECT_EQ(second.windowTitle().toStdString(), "Acme \u2013 copy.fti[*] \u2013 Quorvex 2010");
    EXPECT_EQ(Load(PathOf("copy.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(9));
}

// Choice indexes the prompt's three buttons, and an empty Choice is the prompt closed with Escape;
// Saved is whether the window ends unmodified.
struct ChangedCase {
    const char* Name;
    std::optional<size_t> Choice; // Overwrite, Save As, Cancel (Escape)
    int64_t OnDisk;               // cash in the file afterwards
    bool Saved;
};

class ChangedOnDisk : public Files, public ::testing::WithParamInterface<ChangedCase> {};

// Bs2a becomes 50 and another program sets cash to 777: Overwrite writes the window's cash of 0,
// Save As writes mine.fti and leaves 777, and Cancel or Escape write nothing, so 777 stays.
TEST_P(ChangedOnDisk, SaveAsksBeforeItWritesOverAnotherProgramsChange) {
    const ChangedCase& c = GetParam();
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord&) {});
    Show(path);
    Type("eBs2a", "50");
    Key(Qt::Key_Tab);
    WrittenElsewhere(path, 777);
    prompts.Choices.push_back(c.Choice);
    prompts.SaveFiles.push_back(PathOf("mine.fti"));
    Action("FileSave1")->trigger();
    ASSERT_EQ(prompts.Shown("choose").size(), 1u);
    EXPECT_EQ(prompts.Shown("choose")[0],
              "The return file acme.fti was changed by another program since it was opened or last saved "
              "here. Overwrite it with the return shown? [&Overwrite|Save &As...|&Cancel]");
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(c.OnDisk));
    EXPECT_EQ(w->Modified, !c.Saved);
    // Once written (or answered), the next save asks no more.
    if (c.Saved) {
        Action("FileSave1")->trigger();
        EXPECT_EQ(prompts.Shown("choose").size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedOnDisk,
                         ::testing::Values(ChangedCase{"Overwrite", 0, 0, true},
                                           ChangedCase{"SaveAs", 1, 777, true},
                                           ChangedCase{"Cancel", 2, 777, false},
                                           ChangedCase{"Escape", std::nullopt, 777, false}),
                         [](const ::testing::TestParamInfo<ChangedCase>& p) { return std::string(p.param.Name); });

TEST_F(Files, TheSameBytesWrittenAgainAskNothing) {
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord&) {});
    Show(path);
    // A program that wrote the file again with the very same bytes (a backup tool, a touch).
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
    Type("eBs2a", "5");
    Key(Qt::Key_Tab);
    Action("FileSave1")->trigger();
    EXPECT_TRUE(prompts.Shown("choose").empty());
    EXPECT_FALSE(w->Modified);
}

TEST_F(Files, WhileIdleTheWindowNoticesAChangeOnDiskOnce) {
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord&) {});
    Show(path);
    WrittenElsewhere(path, 1);
    // The idle check runs on its own, so the test polls for the status message for up to 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(w->statusBar()->currentMessage().contains("was changed by another program"), 30000);
    w->statusBar()->clearMessage();
    // A second outside write after the message is cleared brings no new message within the 200 ms
    // waited.
    WrittenElsewhere(path, 2);
    QTest::qWait(200);
    EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty()) << "said once";
}

TEST_F(Files, AReadOnlyReturnIsNeverWrittenOver) {
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord&) {});
    // Read-only for everyone: the save shows one error, the window stays modified, and neither the
    // file's contents nor its permissions change.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Show(path);
    Type("eBs2a", "5");
    Key(Qt::Key_Tab);
    Action("FileSave1")->trigger();
    ASSERT_EQ(prompts.Shown("error").size(), 1u);
    EXPECT_EQ(prompts.Shown("error")[0], "The File " + path + " is read-only");
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs2a), Money());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(Files, ARestoredReturnWhoseFileWasWrittenSinceAsksBeforeItsFirstSave) {
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord&) {});
    Show(path);
    Type("eBs2a", "5");
    Key(Qt::Key_Tab);
    // The recovery copy is written and waited for before the window is destroyed, so the next Show
    // finds it while the file meanwhile gets cash 888.
    w->WriteRecoveryCopy();
    w->WaitForRecoveryCopy();
    w.reset();
    WrittenElsewhere(path, 888);
    // Choice 0 answers the restore question when the window opens; choice 2 then cancels the save,
    // so two choices are shown, the second about the outside change.
    prompts.Choices.push_back(0); // Restore
    Show();
    prompts.Choices.push_back(2); // Cancel the save
    Action("FileSave1")->trigger();
    ASSERT_EQ(prompts.Shown("choose").size(), 2u);
    EXPECT_NE(prompts.Shown("choose")[1].find("was changed by another program"), std::string::npos);
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(888));
    // The restored, unsaved value 5 is still in the return.
    EXPECT_EQ(Field("Bs2a"), "5");
}

} // namespace
} // namespace qv::test

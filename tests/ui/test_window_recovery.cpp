// Crash recovery in the window: the copy written after a change, removed when the work is saved or
// given up, and offered at the next start when the program that wrote it did not end cleanly.

#include "RecoveryCopies.h"
#include "WindowFixture.h"

#include <QAction>
#include <filesystem>
#include <fstream>

namespace qv::test {
namespace {

using Answer = Notices::Answer;
namespace fs = std::filesystem;

// Fixture for the recovery tests; every test shares RecoveryFolder() and the scripted prompts, so
// prompts.Shown() counts pile up across each start of a window within one test.
class Recovery : public WindowTest {
protected:
    // The recovery copies in the folder, by file name.
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        // The non-throwing overload: a folder that does not exist yet gives an empty list instead
        // of an exception.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(RecoveryFolder(), ec))
            names.push_back(e.path().filename().string());
        // Sorted, so the list does not depend on the order the file system returns.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Counts names that end in suffix, skipping any set aside as unreadable: "x.fti" counts,
    // "x.unreadable.fti" does not, and a name that is just ".fti" does not, since it must be
    // longer than the suffix.
    size_t Copies(std::string_view suffix = ".fti") {
        size_t n = 0;
        for (const std::string& f : Files())
            n += f.size() > suffix.size() &&
                 f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                 f.find(".unreadable") == std::string::npos;
        return n;
    }
    // A change, its copy written, and the program gone without closing: what a crash leaves.
    std::string CrashWithCashTyped(const std::string& path, const char* cash) {
        Show(path);
        Type("eBs1a", cash);
        Key(Qt::Key_Tab);
        // The write is always followed by the wait before the folder is looked at.
        w->WriteRecoveryCopy();
        w->WaitForRecoveryCopy();
        w.reset();
        return path;
    }
};

TEST_F(Recovery, AChangeIsCopiedAndASaveRemovesTheCopy) {
    const std::string path = WriteReturn("acme.fti", [](ReturnRecord&) {});
    Show(path);
    w->WriteRecoveryCopy();
    w->WaitForRecoveryCopy();
    EXPECT_EQ(Copies(), 0u) << "nothing changed, nothing to copy";

    Type("eBs1a", "1500");
    Key(Qt::Key_Tab);
    w->WriteRecoveryCopy();
    w->WaitForRecoveryCopy();
    ASSERT_EQ(Copies(), 1u);
    // A copy comes as a pair: the return file and its .info description.
    ASSERT_EQ(Copies(".info"), 1u);
    std::string copy;
    // The asserts above leave one .fti, so the loop finds exactly that one.
    for (const std::string& f : Files())
        if (f.ends_with(".fti"))
            copy = (fs::path(RecoveryFolder()) / f).string();
    // The copy loads as an ordinary return, while the original still holds the empty Money() it
    // was written with.
    EXPECT_EQ(Load(copy)->Record.Get(fld::Bs1a), Money::FromDollars(1500)) << "a return file like any other";
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money()) << "the return file is not touched";

    Action("FileSave1")->trigger();
    EXPECT_EQ(Copies(), 0u);
    EXPECT_EQ(Copies(".info"), 0u);
}

TEST_F(Recovery, NewOpenAndACleanCloseRemoveTheCopy) {
    struct Case {
        const char* Name;
        std::function<void()> Leave;
    };
    // Each way of leaving queues No first, so the unsaved change is given up rather than saved
    // before the copy is checked.
    const Case cases[] = {
        {"New",
         [this] {
             prompts.Answers.push_back(Answer::No);
             Action("FileNew1")->trigger();
         }},
        {"Open",
         [this] {
             prompts.Answers.push_back(Answer::No);
             OpenFile(ExamplePath("acme.fti"));
         }},
        {"CloseWithoutSaving",
         [this] {
             prompts.Answers.push_back(Answer::No);
             EXPECT_TRUE(w->close());
         }},
    };
    for (const Case& c : cases) {
        // A fresh window and return for each case; the reset at the end of the loop ends the
        // window before the next case starts.
        Show(WriteReturn("r.fti", [](ReturnRecord&) {}));
        Type("eBs2a", "7");
        Key(Qt::Key_Tab);
        w->WriteRecoveryCopy();
        w->WaitForRecoveryCopy();
        ASSERT_EQ(Copies(), 1u) << c.Name;
        c.Leave();
        EXPECT_EQ(Copies(), 0u) << c.Name;
        w.reset();
    }
}

TEST_F(Recovery, TheNextStartOffersTheCopyAndRestoreOpensItUnsavedUnderItsName) {
    const std::string path = CrashWithCashTyped(
        WriteReturn("acme.fti", [](ReturnRecord& r) { r.Set(fld::CorpName, "Red Earth Pipe"); }), "2500");
    // The return file's bytes are taken before the restart, to show that restoring does not write
    // them.
    std::ifstream before(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});

    // Choice 0 is the prompt's first option, Restore.
    prompts.Choices.push_back(0);
    // Started with no file, which is when the copy is offered.
    Show();
    const std::vector<std::string> asked = prompts.Shown("choose");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].starts_with("The return acme.fti was not saved when Quorvex 2010 last closed ("));
    EXPECT_TRUE(asked[0].ends_with("). Restore it? [&Restore|&Discard]")) << asked[0];
    // Restored under the original path and marked modified, so a save goes back to that path.
    EXPECT_EQ(w->CurrentFileName, path);
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(Field("Bs1a"), "2500");
    // The stored value "2500" is shown formatted as "2,500.00".
    EXPECT_EQ(Text("eBs1a"), "2,500.00");
    EXPECT_EQ(Field("CorpName"), "Red Earth Pipe");
    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes)
        << "the file on disk is untouched";

    // Saved, the return is its file again and the copy has gone.
    Action("FileSave1")->trigger();
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(2500));
    EXPECT_EQ(Copies(), 0u);
    EXPECT_EQ(Copies(".info"), 0u);
}

TEST_F(Recovery, DiscardRemovesTheCopyAndEscapeKeepsItForTheNextStart) {
    CrashWithCashTyped(WriteReturn("a.fti", [](ReturnRecord&) {}), "1");
    // nullopt is the Escape answer: no choice made.
    prompts.Choices.push_back(std::nullopt);
    Show();
    // Nothing restored: Bs1a keeps its empty "0".
    EXPECT_EQ(Field("Bs1a"), "0");
    EXPECT_EQ(Copies(), 1u) << "Escape decides nothing";
    w.reset();

    // Choice 1 is Discard; the count of 2 below includes the Escape start.
    prompts.Choices.push_back(1);
    Show();
    EXPECT_EQ(prompts.Shown("choose").size(), 2u);
    EXPECT_EQ(Copies(), 0u);
    EXPECT_FALSE(w->Modified);
    w.reset();
    Show();
    // Three starts, still two prompts: the discarded copy is gone for good.
    EXPECT_EQ(prompts.Shown("choose").size(), 2u) << "asked no more";
}

TEST_F(Recovery, AnUntitledReturnIsRestoredAsUntitled) {
    Show();
    Type("eBs3a", "12");
    Key(Qt::Key_Tab);
    w->WriteRecoveryCopy();
    w->WaitForRecoveryCopy();
    w.reset();
    prompts.Choices.push_back(0);
    Show();
    ASSERT_EQ(prompts.Shown("choose").size(), 1u);
    EXPECT_TRUE(prompts.Shown("choose")[0].starts_with("The return Untitled was not saved"));
    EXPECT_EQ(w->CurrentFileName, "Untitled");
    EXPECT_EQ(Field("Bs3a"), "12");
}

TEST_F(Recovery, ACopyAnotherRunningWindowKeepsIsNotOffered) {
    Show(WriteReturn("a.fti", [](ReturnRecord&) {}));
    Type("eBs1a", "1");
    Key(Qt::Key_Tab);
    w->WriteRecoveryCopy();
    w->WaitForRecoveryCopy();
    // A second window while the first still runs.
    ui::TfMain second(services, prompts);
    second.RecoveryFolder = RecoveryFolder();
    second.show();
    EXPECT_TRUE(prompts.Shown("choose").empty());
    EXPECT_EQ(Copies(), 1u);
}

TEST_F(Recovery, ACopyThatCannotBeReadIsKeptAsideAndSaid) {
    const std::string path = CrashWithCashTyped(WriteReturn("a.fti", [](ReturnRecord&) {}), "5");
    // The copy's return file damaged, then another copy whose description is.
    for (const auto& e : fs::directory_iterator(RecoveryFolder()))
        if (e.path().extension() == ".fti")
            std::ofstream(e.path(), std::ios::trunc) << "not a return";
    // A second pair whose .info cannot be parsed.
    std::ofstream(fs::path(RecoveryFolder()) / "123-abc.info") << "garbage";
    std::ofstream(fs::path(RecoveryFolder()) / "123-abc.fti") << "whatever";

    prompts.Choices.push_back(0);
    Show();
    const std::vector<std::string> errors = prompts.Shown("error");
    // One error for each broken pair; the first names the 123-abc copy and where it was moved, the
    // second gives the read failure.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("123-abc.fti\" could not be read; it is kept as \""), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("could not be read (Could not read file"), std::string::npos) << errors[1];
    EXPECT_EQ(Field("Bs1a"), "0") << "nothing restored";
    EXPECT_EQ(w->CurrentFileName, "Untitled");
    size_t aside = 0;
    for (const std::string& f : Files())
        aside += f.ends_with(".unreadable.fti");
    // Both .fti files now carry the .unreadable.fti name, which Copies() skips.
    EXPECT_EQ(aside, 2u);
    w.reset();
    Show();
    // The renamed copies are not looked at again, so a further start adds no errors.
    EXPECT_EQ(prompts.Shown("error").size(), 2u) << "said once; the copies stay aside";
}

} // namespace
} // namespace qv::test

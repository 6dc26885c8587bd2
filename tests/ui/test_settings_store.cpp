/*
 * Tests the settings layer: a table giving each Setting its name and default, an in-memory
 * MemorySettings, and the file-backed SettingsStore. Yes/no settings are stored as the texts "1"
 * and "0" and read back through ReadBool, which falls back to the key's default for any text it
 * cannot take as a whole number. A SettingsStore reopened on the same path sees what an earlier
 * one wrote. Typed reads and writes report problems through the callback given to OnFailure and
 * carry on, while the raw ReadString throws an Error.
 */
#include "Error.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qv;
using namespace qv::test;

TEST(Settings, YesNoValuesAreWholeNumbersAndAnythingElseIsTheDefault) {
    struct Case {
        const char* stored; // nullptr: absent
        Setting key;        // WholeDollars defaults to no, CombineSchedules to yes
        bool read;
    };
    // Worked cases: "7" and "-1" are nonzero and read as yes, "+0" and "00" are zero and read as
    // no, while "yes", "", "1x" and the eleven-digit number are not taken as numbers, so each
    // gives its key's default whatever it seems to say.
    const Case cases[] = {
        {nullptr, Setting::WholeDollars, false},  {nullptr, Setting::CombineSchedules, true},
        {"1", Setting::WholeDollars, true},       {"0", Setting::CombineSchedules, false},
        {"7", Setting::WholeDollars, true},       {"-1", Setting::WholeDollars, true},
        {"+0", Setting::CombineSchedules, false}, {"yes", Setting::WholeDollars, false},
        {"yes", Setting::CombineSchedules, true}, {"", Setting::CombineSchedules, true},
        {"", Setting::WholeDollars, false},       {"1x", Setting::WholeDollars, false},
        {"00", Setting::CombineSchedules, false}, {"99999999999", Setting::WholeDollars, false},
    };
    for (const Case& c : cases) {
        // A fresh store per case, so one case's write cannot reach the next.
        MemorySettings m;
        if (c.stored != nullptr)
            m.WriteString(DefOf(c.key).Name, c.stored);
        EXPECT_EQ(m.ReadBool(c.key), c.read)
            << (c.stored ? c.stored : "(absent)") << " " << DefOf(c.key).Name;
    }
    MemorySettings s;
    // Writing stores only the plain "0" or "1", none of the other forms the reader tolerates.
    EXPECT_TRUE(s.WriteBool(Setting::CombineSchedules, false));
    EXPECT_EQ(s.ReadString("CombineSchedules"), "0");
    s.WriteBool(Setting::CombineSchedules, true);
    EXPECT_EQ(s.ReadString("CombineSchedules"), "1");
}

TEST(Settings, EveryKeyStandsInTheTableUnderItsOwnName) {
    std::vector<std::string> names;
    // The loop treats RecentFile8 as the last enumerator; a key added after it would go unchecked.
    for (size_t i = 0; i <= static_cast<size_t>(Setting::RecentFile8); ++i) {
        const SettingDef& def = DefOf(static_cast<Setting>(i));
        // The table must follow the enum's order: the entry at position i has to describe key i
        // itself.
        EXPECT_EQ(static_cast<size_t>(def.Key), i);
        names.emplace_back(def.Name);
    }
    // These names are the texts written to the store file, checked at the table's start, middle
    // and end.
    EXPECT_EQ(DefOf(Setting::LastDir).Name, "LastDir");
    EXPECT_EQ(DefOf(Setting::PrintRTC).Name, "PrintRTC");
    EXPECT_EQ(DefOf(Setting::RecentFile8).Name, "RecentFile8");
}

TEST(SettingsStore, TextsRoundTripThroughTheStoreFile) {
    TempFolder folder;
    const std::string file = (folder / "BLRX10.ini").string();
    {
        // The inner scope ends this store before the second opens, as the end of a run would.
        SettingsStore store(file);
        EXPECT_EQ(store.ReadText(Setting::LastDir), "");
        // Non-ASCII letters, a comma and spaces must all come back unchanged from the file.
        EXPECT_TRUE(store.WriteText(Setting::LastDir, "/home/user/Returns/Ünïcode, 2010/"));
        EXPECT_TRUE(store.WriteBool(Setting::WholeDollars, true));
    }
    // A second store, as a second run of the program, reads what the first wrote.
    SettingsStore again(file);
    EXPECT_EQ(again.ReadText(Setting::LastDir), "/home/user/Returns/Ünïcode, 2010/");
    EXPECT_TRUE(again.ReadBool(Setting::WholeDollars));
    // Never written, so these read as their keys' defaults, both yes.
    EXPECT_TRUE(again.ReadBool(Setting::CombineSchedules));
    EXPECT_TRUE(again.ReadBool(Setting::PrintRTC));
}

TEST(SettingsStore, AValueThatIsNotATextReadsAsItsDefault) {
    TempFolder folder;
    const auto file = folder / "BLRX10.ini";
    // Written by hand: a point, and a folder list the store reads as two values.
    std::ofstream(file) << "[General]\nWholeDollars=@Point(1 2)\nCombineSchedules=0\nLastDir=/tmp, /var\n";
    SettingsStore store(file.string());
    std::vector<std::string> failures;
    store.OnFailure([&](const std::string& message) { failures.push_back(message); });
    // "0" is a proper text, so this is the stored no, not the default.
    EXPECT_FALSE(store.ReadBool(Setting::CombineSchedules));
    EXPECT_FALSE(store.ReadBool(Setting::WholeDollars));
    // The list is not a single text, so the default empty folder is read and a failure reported.
    EXPECT_EQ(store.ReadText(Setting::LastDir), "");
    // The raw store still says what is wrong.
    try {
        // ReadString sits below the typed reads and throws instead of reporting.
        store.ReadString("WholeDollars");
        ADD_FAILURE() << "read a point as a text";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The setting \"WholeDollars\" is not stored as a text.");
    }
    // One report each for the point and the list; the throwing raw read adds none.
    EXPECT_EQ(failures.size(), 2u);
}

TEST(SettingsStore, AStoreThatCannotBeWrittenIsReportedAndNothingStops) {
    TempFolder folder;
    // A file where the store's folder should be: no user, root included, can write below it.
    std::ofstream(folder / "config") << "not a folder";
    // The folder "config" is a regular file, so no file can be created below it.
    SettingsStore store((folder / "config" / "BLRX10.ini").string());
    std::vector<std::string> failures;
    store.OnFailure([&](const std::string& message) { failures.push_back(message); });
    // An unsaved write returns false and reports once through the callback.
    EXPECT_FALSE(store.WriteBool(Setting::ShowDiagnostics, false));
    EXPECT_FALSE(store.WriteText(Setting::LastDir, "/x/"));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("could not be saved"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("BLRX10.ini"), std::string::npos) << failures[0];
    // What could not be saved holds until the program ends.
    EXPECT_FALSE(store.ReadBool(Setting::ShowDiagnostics));
    EXPECT_EQ(store.ReadText(Setting::LastDir), "/x/");
    // A new store finds nothing saved and reads ShowDiagnostics's default, yes.
    SettingsStore nextRun((folder / "config" / "BLRX10.ini").string());
    EXPECT_TRUE(nextRun.ReadBool(Setting::ShowDiagnostics));
}

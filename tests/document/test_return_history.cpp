/*
 * Tests the undo history of a return. Each step keeps the record before and after a change, plus
 * the table rows that a TableChangeRecorder watching the data module saw change, and Undo and Redo
 * put both back in turn. The tests also check the history's size limit, that a new step drops what
 * was undone, and that a step keeps only the rows it touched. They also check that a copied
 * ScheduleTable keeps its own rows, and that cancelled and bulk edits never reach the recorder.
 */
#include "Error.h"
#include "RecordFields.h"
#include "ReturnHistory.h"
#include "uDataMod.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qv;

namespace {

// The Post is what the recorder sees as an added row.
void AddDebt(ScheduleTable& t, const char* name, const char* due) {
    t.Append();
    t.SetText("Name", name);
    t.SetText("DueWI3Yrs", due);
    t.Post();
}

// Leaves the cursor past the last row. Each entry reads as "Name=DueWI3Yrs", for example "First
// Bank=100".
std::vector<std::string> Names(ScheduleTable& t) {
    std::vector<std::string> names;
    for (t.First(); !t.Eof(); t.Next())
        names.push_back(t.AsText("Name") + "=" + t.AsText("DueWI3Yrs"));
    return names;
}

// A step made the way the window makes one: the record before, the change, the rows collected.
void Step(ReturnHistory& history, TableChangeRecorder& rows, ReturnRecord& record, std::string name,
          const std::function<void()>& change) {
    ReturnHistory::Step step;
    step.Name = std::move(name);
    step.Before = record;
    change();
    step.After = record;
    // Take empties the recorder, so the next step holds only the rows changed by its own change.
    step.Rows = rows.Take();
    history.Push(std::move(step));
}

} // namespace

TEST(ReturnHistory, UndoAndRedoTakeBackAndRedoRecordAndRowsInTurn) {
    Tdm dm;
    ReturnRecord record;
    ReturnHistory history;
    TableChangeRecorder rows(dm);
    ScheduleTable& debt = dm.tblCurrDebt;
    AddDebt(debt, "First Bank", "100");
    // Clears the row added before any step, so undoing every step still leaves First Bank.
    rows.Take(); // the table as the return was opened

    Step(history, rows, record, "cash", [&] { record.Set(fld::Bs1a, Money::FromDollars(5)); });
    Step(history, rows, record, "add", [&] { AddDebt(debt, "Second Bank", "200"); });
    Step(history, rows, record, "edit", [&] {
        debt.MoveTo(0);
        debt.Edit();
        debt.SetText("DueWI3Yrs", "150");
        debt.Post();
    });
    Step(history, rows, record, "delete and total", [&] {
        debt.MoveTo(0);
        debt.Delete();
        record.Set(fld::Bs1a, Money::FromDollars(7));
    });
    const std::vector<std::string> last = Names(debt);
    EXPECT_EQ(last, (std::vector<std::string>{"Second Bank=200"}));

    struct Expected {
        const char* undone;
        std::vector<std::string> names;
        int64_t cash;
    };
    // Newest step first. Each entry is the state left once that step is undone: undoing "delete
    // and total" brings First Bank back at 150 and the cash back to 5.
    const Expected undo[] = {
        {"delete and total", {"First Bank=150", "Second Bank=200"}, 5},
        {"edit", {"First Bank=100", "Second Bank=200"}, 5},
        {"add", {"First Bank=100"}, 5},
        {"cash", {"First Bank=100"}, 0},
    };
    for (const Expected& e : undo) {
        ASSERT_TRUE(history.CanUndo());
        EXPECT_EQ(history.Undo(record, dm).Name, e.undone);
        EXPECT_EQ(Names(debt), e.names) << e.undone;
        EXPECT_EQ(record.Get(fld::Bs1a), Money::FromDollars(e.cash)) << e.undone;
    }
    EXPECT_FALSE(history.CanUndo());
    // Undoing the edit also restores row 0's status, not only its values.
    EXPECT_EQ(debt.RowAt(0).Status, 0) << "the row status comes back too";

    // Redo replays the steps oldest first, the reverse of the undo order.
    for (auto it = std::rbegin(undo); it != std::rend(undo); ++it)
        EXPECT_EQ(history.Redo(record, dm).Name, it->undone);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(Names(debt), last);
    EXPECT_EQ(record.Get(fld::Bs1a), Money::FromDollars(7));
}

TEST(ReturnHistory, ANewStepDropsWhatWasUndoneAndTheOldestGoPastTheLimit) {
    Tdm dm;
    ReturnRecord record;
    // A history of at most three steps.
    ReturnHistory history(3);
    TableChangeRecorder rows(dm);
    for (int i = 1; i <= 5; ++i)
        Step(history, rows, record, std::to_string(i), [&] { record.Set(fld::Bs1a, Money::FromDollars(i)); });
    // Steps 1 and 2 fell past the limit, leaving 3, 4 and 5.
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.NextUndo()->Name, "5");
    history.Undo(record, dm);
    history.Undo(record, dm);
    EXPECT_EQ(history.NextRedo()->Name, "4");
    // After two undos the record holds 3. Pushing step 6 drops 4 and 5 from the redo side, leaving
    // 3 and 6.
    Step(history, rows, record, "6", [&] { record.Set(fld::Bs1a, Money::FromDollars(6)); });
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.NextUndo()->Name, "6");
    history.Undo(record, dm);
    EXPECT_EQ(history.Undo(record, dm).Name, "3");
    EXPECT_FALSE(history.CanUndo()) << "1 and 2 went past the limit, 4 and 5 were dropped";
    // Undoing step 3 restores its Before, which step 2 had set to 2.
    EXPECT_EQ(record.Get(fld::Bs1a), Money::FromDollars(2));
}

TEST(ReturnHistory, AStepKeepsOnlyTheRowsItChanged) {
    Tdm dm;
    ScheduleTable& assets = dm.tblOthCurrAssets;
    for (int i = 0; i < 1000; ++i) {
        assets.Append();
        assets.SetText("Description", "row " + std::to_string(i));
        assets.Post();
    }
    ReturnRecord record;
    ReturnHistory history;
    TableChangeRecorder rows(dm);
    Step(history, rows, record, "edit", [&] {
        assets.MoveTo(500);
        assets.Edit();
        assets.SetText("Description", "changed");
        assets.Post();
    });
    // One edited row out of 1000 gives one stored change, not a copy of the table.
    ASSERT_EQ(history.NextUndo()->Rows.size(), 1u);
    const ReturnHistory::TableChange& change = history.NextUndo()->Rows[0];
    EXPECT_EQ(change.Table, 2u) << "tblOthCurrAssets is the third table of a return file";
    EXPECT_EQ(change.Change.Index, 500u);
    EXPECT_EQ(change.Change.Before.Values[0].Text, "row 500");
    EXPECT_EQ(change.Change.After.Values[0].Text, "changed");
    history.Undo(record, dm);
    assets.MoveTo(500);
    EXPECT_EQ(assets.AsText("Description"), "row 500");
    EXPECT_EQ(assets.RecordCount(), 1000u);
}

TEST(ScheduleTable, ACopyKeepsTheRowsItWasMadeWithWhateverTheOriginalDoesNext) {
    Tdm dm;
    ScheduleTable& debt = dm.tblCurrDebt;
    AddDebt(debt, "A", "1");
    AddDebt(debt, "B", "2");
    // Copied before any of the changes below.
    const ScheduleTable copy = debt;
    debt.MoveTo(0);
    debt.Edit();
    debt.SetText("Name", "changed");
    debt.Post();
    AddDebt(debt, "C", "3");
    debt.MoveTo(1);
    debt.Delete();
    EXPECT_EQ(copy.RecordCount(), 2u);
    EXPECT_EQ(copy.TextAt(0, 0), "A");
    EXPECT_EQ(copy.TextAt(1, 0), "B");
    EXPECT_EQ(debt.RecordCount(), 2u);
    EXPECT_EQ(debt.TextAt(0, 0), "changed");
    EXPECT_EQ(debt.TextAt(1, 0), "C");
    // Emptying the original still leaves the copy's rows in place.
    debt.Empty();
    EXPECT_EQ(copy.TextAt(1, 0), "B");
}

TEST(ScheduleTable, CancelledAndBulkChangesAreNotTold) {
    Tdm dm;
    TableChangeRecorder rows(dm);
    ScheduleTable& debt = dm.tblCurrDebt;
    debt.Append();
    debt.SetText("Name", "x");
    debt.Cancel();
    // Cancel drops the pending append. The row filled through BeginRow, PutNull and EndRow and the
    // later Empty are bulk changes, so none of them is recorded.
    debt.BeginRow(0);
    for (size_t c = 0; c < debt.Columns().size(); ++c)
        debt.PutNull();
    debt.EndRow();
    debt.Empty();
    EXPECT_TRUE(rows.Empty());
}

#pragma once

#include "ReturnRecord.h"
#include "ScheduleTable.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class Tdm;

// The changes made to an open return, to take back and do again: each step holds the record as it
// was before and after, and the schedule-table rows the step added, changed or deleted, so a step
// costs the record twice plus the rows it touched, whatever the size of the tables.
class ReturnHistory {
public:
    struct TableChange {
        size_t Table; // index in Tdm::FileTables()
        ScheduleTable::RowChange Change;
    };
    struct Step {
        std::string Name;  // what the Edit menu says after "Undo " and "Redo "
        std::string Focus; // the control to show afterwards (the window's name for it), or empty
        ReturnRecord Before, After;
        std::vector<TableChange> Rows; // in the order they were made
    };

    // Keeps at most `limit` steps; the oldest go first.
    explicit ReturnHistory(size_t limit = kDefaultLimit);

    static constexpr size_t kDefaultLimit = 500;

    // A new step; the steps that were undone can no longer be redone.
    void Push(Step step);
    void Clear();

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The step Undo (Redo) would take back (do again).
    const Step* NextUndo() const { return CanUndo() ? &steps_[done_ - 1] : nullptr; }
    const Step* NextRedo() const { return CanRedo() ? &steps_[done_] : nullptr; }
    size_t Size() const { return steps_.size(); }

    // Puts the record and the tables back as they were before the step (Undo) or after it (Redo) and
    // returns the step; the caller recomputes and shows the return.
    const Step& Undo(ReturnRecord& record, Tdm& dm);
    const Step& Redo(ReturnRecord& record, Tdm& dm);

private:
    size_t limit_;
    std::deque<Step> steps_;
    size_t done_ = 0; // steps_[0, done_) are done, the rest undone
};

// Collects the row changes of the five tables of a return while it is attached: the window attaches
// one for as long as it has the return open and takes what it collected at the end of every step.
class TableChangeRecorder : public ScheduleTable::Journal {
public:
    explicit TableChangeRecorder(Tdm& dm);
    ~TableChangeRecorder() override;
    TableChangeRecorder(const TableChangeRecorder&) = delete;
    TableChangeRecorder& operator=(const TableChangeRecorder&) = delete;

    void RowChanged(const ScheduleTable& table, const ScheduleTable::RowChange& change) override;
    // What was collected since the last Take.
    std::vector<ReturnHistory::TableChange> Take();
    bool Empty() const { return changes_.empty(); }

private:
    Tdm& dm_;
    std::vector<ReturnHistory::TableChange> changes_;
};

} // namespace qv

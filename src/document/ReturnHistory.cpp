/*
 * Keeps the undoable steps of an open return and replays them. done_ splits the step deque into
 * done and undone; Undo and Redo move it by one, restoring the tables from recorded row changes,
 * then the record. TableChangeRecorder is the five tables' journal while it lives, gathering
 * changes by table index for the next step.
 */
#include "ReturnHistory.h"

#include "Error.h"
#include "uDataMod.h"

#include <stdexcept>

namespace qv {

// A zero limit becomes one, so the step just pushed is always kept.
ReturnHistory::ReturnHistory(size_t limit) : limit_(limit == 0 ? 1 : limit) {}

void ReturnHistory::Push(Step step) {
    // Drops the undone steps: with five steps and done_ 3, steps 3 and 4 go.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > limit_)
        steps_.pop_front();
    // After trimming, every kept step counts as done, so nothing is left to redo.
    done_ = steps_.size();
}

void ReturnHistory::Clear() {
    steps_.clear();
    done_ = 0;
}

const ReturnHistory::Step& ReturnHistory::Undo(ReturnRecord& record, Tdm& dm) {
    if (!CanUndo())
        throw std::logic_error("nothing to undo");
    const Step& step = steps_[done_ - 1];
    const std::array<ScheduleTable*, 5> tables = dm.FileTables();
    // Backwards: every row change is taken back against the table as that change left it.
    for (auto it = step.Rows.rbegin(); it != step.Rows.rend(); ++it)
        tables.at(it->Table)->Revert(it->Change);
    record = step.Before;
    --done_;
    return step;
}

const ReturnHistory::Step& ReturnHistory::Redo(ReturnRecord& record, Tdm& dm) {
    if (!CanRedo())
        throw std::logic_error("nothing to redo");
    const Step& step = steps_[done_];
    const std::array<ScheduleTable*, 5> tables = dm.FileTables();
    for (const TableChange& row : step.Rows)
        tables.at(row.Table)->Reapply(row.Change);
    record = step.After;
    ++done_;
    return step;
}

TableChangeRecorder::TableChangeRecorder(Tdm& dm) : dm_(dm) {
    for (ScheduleTable* t : dm_.FileTables())
        t->SetJournal(this);
}

TableChangeRecorder::~TableChangeRecorder() {
    for (ScheduleTable* t : dm_.FileTables())
        t->SetJournal(nullptr);
}

void TableChangeRecorder::RowChanged(const ScheduleTable& table, const ScheduleTable::RowChange& change) {
    const std::array<ScheduleTable*, 5> tables = dm_.FileTables();
    // A table outside FileTables() is not recorded.
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i] == &table) {
            changes_.push_back(ReturnHistory::TableChange{i, change});
            return;
        }
}

std::vector<ReturnHistory::TableChange> TableChangeRecorder::Take() {
    std::vector<ReturnHistory::TableChange> taken;
    // The swap leaves changes_ empty for the next step.
    taken.swap(changes_);
    return taken;
}

} // namespace qv

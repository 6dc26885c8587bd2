#pragma once

#include "RecordFields.h"
// Headers of the return that moc need not read (it cannot parse the standard library's concepts).
#ifndef Q_MOC_RUN
#include "CompareReturns.h"
#include "Services.h"
#include "uDataMod.h"
#include "uFranchise.h"
#endif

#include <QDockWidget>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv::ui {

// Last year's return, read to be compared with the open one: a return with schedule tables of its
// own, so that nothing of it reaches the open return's tables.
struct PriorYearReturn {
    PriorYearReturn(Notices& notices, Settings& settings, const RegionalSettings& regional, std::string path);

    Tdm Tables;
    Services Env;
    Franchise Doc;
    std::string Path; // the file it was read from (UTF-8)
};

// The comparison with last year's return: a dock under the pages listing every field of the open
// return that differs from last year's, in the forms' order, with both values, the change and its
// percentage, a flag on the changes beyond the threshold, and the schedule tables by rows and totals.
// The window hands it last year's return and the open one after every recalculation cycle; it stays
// until the user closes it, which lets last year's return go.
//
// Activating a row (double click, or Enter) emits fieldActivated with the field, or tableActivated
// with a schedule table's name; the window takes the user there.
class ComparePanel : public QDockWidget {
    Q_OBJECT

public:
    enum Column { LineColumn, BeforeColumn, AfterColumn, ChangeColumn, PercentColumn, ColumnCount };

    explicit ComparePanel(QWidget* parent = nullptr);

    // Takes last year's return; the title names its file.
    void setPrior(std::unique_ptr<PriorYearReturn> prior);
    const PriorYearReturn* prior() const { return prior_.get(); }
    // Compares last year's return with the open one and lists what differs. The current row stays
    // current while its line is still listed.
    void compareWith(const Franchise& current);
    const ReturnComparison& comparison() const { return comparison_; }

    QTreeWidget* list() const { return list_; }

    double threshold() const { return threshold_; }

signals:
    void fieldActivated(qv::FieldId field);
    void tableActivated(const QString& table);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A line of the list as it shows: where it leads (a field, or a table's name) and its texts, in
    // the record's single-byte code page.
    struct ShownLine {
        std::optional<FieldId> Field;
        std::string Table;
        std::string Texts[ColumnCount];
        bool Flagged = false;
        bool operator==(const ShownLine&) const = default;
    };
    std::vector<ShownLine> Lines() const;
    static std::string KeyOf(const ShownLine& line);
    void Fill();
    void Show(QTreeWidgetItem* item, const ShownLine& line, const ShownLine* before);

    QTreeWidget* list_ = nullptr;
    std::unique_ptr<PriorYearReturn> prior_;
    ReturnComparison comparison_;
    RegionalSettings regional_;
    double threshold_ = kDefaultCompareThreshold;
    // What the list shows, one line per row of the list, and whether it shows anything yet.
    std::vector<ShownLine> shown_;
    bool filled_ = false;
};

} // namespace qv::ui

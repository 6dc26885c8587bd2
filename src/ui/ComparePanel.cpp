#include "ComparePanel.h"

#include "Codepage1252.h"
#include "FieldCaptions.h"
#include "ShownValues.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <unordered_set>

namespace qv::ui {

namespace {

// Where a row leads: a field (its number) or a schedule table (its name).
constexpr int kFieldRole = Qt::UserRole;
constexpr int kTableRole = Qt::UserRole + 1;

QString Q(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// A list a few rows high, as the Diagnostics panel's.
class ChangeList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    QSize sizeHint() const override {
        const int row = fontMetrics().height() + 6;
        return {QTreeWidget::sizeHint().width(), header()->sizeHint().height() + 6 * row + 2 * frameWidth()};
    }

    // The words of the lines take the room the values leave. A column of values is as wide as its
    // longest value, but last year's and this year's are held to a fifth of the list each, so that
    // a long text (an address) does not push the lines' words out of sight; a value cut short shows
    // whole in its tooltip.
    void FitColumns() {
        for (int c = ComparePanel::BeforeColumn; c < ComparePanel::ColumnCount; ++c)
            header()->resizeSection(c, Limited(c, std::max(sizeHintForColumn(c), HeaderWidth(c))));
    }
    // A value written into a row that is already listed widens its column when it needs more room
    // (measuring one value, not the column); the columns fit their values again on the next resize.
    void Widen(QTreeWidgetItem* item, int column) {
        const int wanted = Limited(column, sizeHintForIndex(indexFromItem(item, column)).width());
        if (wanted > header()->sectionSize(column))
            header()->resizeSection(column, wanted);
    }

private:
    int Limited(int column, int wanted) const {
        if (column != ComparePanel::BeforeColumn && column != ComparePanel::AfterColumn)
            return wanted;
        return std::min(wanted, std::max(viewport()->width() / 5, HeaderWidth(column)));
    }
    // The width of a column's title, measured once: the titles never change.
    int HeaderWidth(int column) const {
        int& width = headerWidths_[static_cast<size_t>(column)];
        if (width == 0)
            width = header()->sectionSizeHint(column);
        return width;
    }

    mutable std::array<int, ComparePanel::ColumnCount> headerWidths_{};

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTreeWidget::resizeEvent(event);
        FitColumns();
    }
};

} // namespace

PriorYearReturn::PriorYearReturn(Notices& notices, Settings& settings, const RegionalSettings& regional,
                                 std::string path)
    : Env{Tables, notices, settings, regional}, Doc(2010, Env), Path(std::move(path)) {}

ComparePanel::ComparePanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Compared with Prior Year"), parent) {
    setObjectName("dockCompare");
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    list_ = new ChangeList(this);
    list_->setObjectName("tvCompare");
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({QStringLiteral("Line"), QStringLiteral("Last year"), QStringLiteral("This year"),
                            QStringLiteral("Change"), QStringLiteral("%")});
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAllColumnsShowFocus(true);
    QHeaderView* header = list_->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(LineColumn, QHeaderView::Stretch);
    for (int c = BeforeColumn; c < ColumnCount; ++c)
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    setWidget(list_);

    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        const QVariant field = item->data(0, kFieldRole);
        const QVariant table = item->data(0, kTableRole);
        if (field.isValid())
            emit fieldActivated(static_cast<FieldId>(field.toUInt()));
        else if (table.isValid())
            emit tableActivated(table.toString());
    });
    hide();
}

void ComparePanel::setPrior(std::unique_ptr<PriorYearReturn> prior) {
    prior_ = std::move(prior);
    setWindowTitle(prior_ ? QStringLiteral("Compared with Prior Year: ") +
                                QFileInfo(QString::fromStdString(prior_->Path)).fileName()
                          : QStringLiteral("Compared with Prior Year"));
}

void ComparePanel::compareWith(const Franchise& current) {
    if (!prior_)
        return;
    comparison_ = CompareReturns(prior_->Doc, current, threshold_);
    regional_ = current.Env().regional;
    Fill();
}

std::vector<ComparePanel::ShownLine> ComparePanel::Lines() const {
    std::vector<ShownLine> lines;
    lines.reserve(comparison_.Fields.size() + comparison_.Tables.size());
    for (const FieldChange& f : comparison_.Fields) {
        ShownLine& line = lines.emplace_back();
        line.Field = f.Field;
        line.Texts[LineColumn] = FieldTitle(f.Field);
        line.Texts[BeforeColumn] = ShownValue(f.Before, regional_);
        line.Texts[AfterColumn] = ShownValue(f.After, regional_);
        line.Texts[ChangeColumn] = ShownChange(f);
        line.Texts[PercentColumn] = ShownPercent(f);
        line.Flagged = f.Flagged;
    }
    for (const TableChange& t : comparison_.Tables) {
        ShownLine& line = lines.emplace_back();
        line.Table = t.Table;
        line.Texts[LineColumn] = TableChangeTitle(t);
        line.Texts[BeforeColumn] = ShownValue(t.Before, regional_);
        line.Texts[AfterColumn] = ShownValue(t.After, regional_);
    }
    if (lines.empty())
        lines.emplace_back().Texts[LineColumn] = "The two returns do not differ.";
    return lines;
}

std::string ComparePanel::KeyOf(const ShownLine& line) {
    // A field's line by its field; a table's line (its rows, or a column's total) by its words.
    return line.Field ? '#' + std::to_string(static_cast<unsigned>(*line.Field)) : line.Texts[LineColumn];
}

void ComparePanel::Fill() {
    // Most cycles change nothing the list shows, and most others a few values: the rows already
    // listed stay (current row, scroll position and all), only the texts that changed are written,
    // a line that no longer differs goes and one that now differs comes in at its place in the
    // forms' order.
    std::vector<ShownLine> lines = Lines();
    if (filled_ && lines == shown_)
        return;
    const bool fresh = !filled_;
    filled_ = true;
    auto* list = static_cast<ChangeList*>(list_);
    std::unordered_set<std::string> wanted;
    for (const ShownLine& line : lines)
        wanted.insert(KeyOf(line));
    size_t i = 0;
    for (const ShownLine& line : lines) {
        while (i < shown_.size() && !wanted.contains(KeyOf(shown_[i]))) {
            delete list->takeTopLevelItem(static_cast<int>(i));
            shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (i < shown_.size() && KeyOf(shown_[i]) == KeyOf(line)) {
            if (!(shown_[i] == line))
                Show(list->topLevelItem(static_cast<int>(i)), line, fresh ? nullptr : &shown_[i]);
            shown_[i] = line;
        } else {
            auto* item = new QTreeWidgetItem();
            list->insertTopLevelItem(static_cast<int>(i), item);
            Show(item, line, nullptr);
            shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(i), line);
            if (!fresh)
                for (int c = BeforeColumn; c < ColumnCount; ++c)
                    list->Widen(item, c);
        }
        ++i;
    }
    while (shown_.size() > i) {
        delete list->takeTopLevelItem(static_cast<int>(i));
        shown_.pop_back();
    }
    if (fresh)
        list->FitColumns();
}

void ComparePanel::Show(QTreeWidgetItem* item, const ShownLine& line, const ShownLine* before) {
    for (int c = 0; c < ColumnCount; ++c) {
        if (before != nullptr && before->Texts[c] == line.Texts[c])
            continue;
        item->setText(c, Q(line.Texts[c]));
        if (c == BeforeColumn || c == AfterColumn)
            item->setToolTip(c, item->text(c));
        if (before != nullptr && c != LineColumn)
            static_cast<ChangeList*>(list_)->Widen(item, c);
    }
    if (before != nullptr && before->Flagged == line.Flagged && before->Field == line.Field &&
        before->Table == line.Table)
        return;
    item->setIcon(LineColumn, line.Flagged ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
    item->setToolTip(LineColumn, line.Flagged
                                     ? QStringLiteral("Changed by more than %1 %")
                                               .arg(QString::fromStdString(ShownNumber(threshold_))) +
                                           QStringLiteral(" of last year's value")
                                     : QString());
    item->setData(0, kFieldRole, line.Field ? QVariant(static_cast<unsigned>(*line.Field)) : QVariant());
    item->setData(0, kTableRole,
                  line.Table.empty() ? QVariant() : QVariant(QString::fromStdString(line.Table)));
    for (int c = BeforeColumn; c < ColumnCount; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (!line.Field && line.Table.empty())
        item->setFlags(Qt::NoItemFlags); // the line that says the returns do not differ
}

void ComparePanel::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Closed for good: last year's return goes with the list.
    setPrior(nullptr);
    comparison_ = {};
    list_->clear();
    shown_.clear();
    filled_ = false;
}

} // namespace qv::ui

#include "ComparePanel.h"

#include "Codepage1252.h"
#include "FieldCaptions.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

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
        const int cap = viewport()->width() / 5;
        for (int c = ComparePanel::BeforeColumn; c < ComparePanel::ColumnCount; ++c) {
            const int wanted = std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
            const bool held = c == ComparePanel::BeforeColumn || c == ComparePanel::AfterColumn;
            header()->resizeSection(c, held ? std::min(wanted, std::max(cap, header()->sectionSizeHint(c)))
                                            : wanted);
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTreeWidget::resizeEvent(event);
        FitColumns();
    }
};

// What a row says, to keep the current row across a refresh.
QString KeyOf(const QTreeWidgetItem* item) {
    return item->data(0, kFieldRole).toString() + '|' + item->data(0, kTableRole).toString() + '|' +
           item->text(ComparePanel::LineColumn);
}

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

void ComparePanel::Fill() {
    // Most cycles change nothing the list shows: the rows stay as they are, current row, scroll
    // position and all.
    std::string shown;
    for (const FieldChange& f : comparison_.Fields)
        shown += FieldTitle(f.Field) + '\t' + ShownValue(f.Before, regional_) + '\t' +
                 ShownValue(f.After, regional_) + '\t' + ShownChange(f) + '\t' + ShownPercent(f) +
                 (f.Flagged ? "\t*\n" : "\n");
    for (const TableChange& t : comparison_.Tables)
        shown += TableChangeTitle(t) + '\t' + ShownValue(t.Before, regional_) + '\t' +
                 ShownValue(t.After, regional_) + '\n';
    if (filled_ && shown == shown_)
        return;
    shown_ = std::move(shown);
    filled_ = true;

    const QString currentKey = list_->currentItem() != nullptr ? KeyOf(list_->currentItem()) : QString();
    list_->clear();
    const QIcon flag = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QString beyond =
        QStringLiteral("Changed by more than %1 %").arg(threshold_) + QStringLiteral(" of last year's value");
    QList<QTreeWidgetItem*> items;
    for (const FieldChange& f : comparison_.Fields) {
        auto* item = new QTreeWidgetItem();
        item->setText(LineColumn, Q(FieldTitle(f.Field)));
        item->setText(BeforeColumn, Q(ShownValue(f.Before, regional_)));
        item->setText(AfterColumn, Q(ShownValue(f.After, regional_)));
        item->setToolTip(BeforeColumn, item->text(BeforeColumn));
        item->setToolTip(AfterColumn, item->text(AfterColumn));
        item->setText(ChangeColumn, Q(ShownChange(f)));
        item->setText(PercentColumn, Q(ShownPercent(f)));
        item->setData(0, kFieldRole, static_cast<unsigned>(f.Field));
        if (f.Flagged) {
            item->setIcon(LineColumn, flag);
            item->setToolTip(LineColumn, beyond);
        }
        for (int c = BeforeColumn; c < ColumnCount; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items.push_back(item);
    }
    for (const TableChange& t : comparison_.Tables) {
        auto* item = new QTreeWidgetItem();
        item->setText(LineColumn, Q(TableChangeTitle(t)));
        item->setText(BeforeColumn, Q(ShownValue(t.Before, regional_)));
        item->setText(AfterColumn, Q(ShownValue(t.After, regional_)));
        item->setData(0, kTableRole, QString::fromStdString(std::string(t.Table)));
        for (int c = BeforeColumn; c < ColumnCount; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items.push_back(item);
    }
    if (items.empty()) {
        auto* item = new QTreeWidgetItem();
        item->setText(LineColumn, QStringLiteral("The two returns do not differ."));
        item->setFlags(Qt::NoItemFlags);
        items.push_back(item);
    }
    list_->addTopLevelItems(items);
    static_cast<ChangeList*>(list_)->FitColumns();
    for (QTreeWidgetItem* item : items)
        if (!currentKey.isEmpty() && KeyOf(item) == currentKey)
            list_->setCurrentItem(item);
}

void ComparePanel::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Closed for good: last year's return goes with the list.
    setPrior(nullptr);
    comparison_ = {};
    list_->clear();
    filled_ = false;
}

} // namespace qv::ui

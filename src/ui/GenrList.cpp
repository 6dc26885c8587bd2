/*
 * Runs the list dialog of one schedule table: a QTableView over a ScheduleTableModel, three
 * QActions (Add, Edit, Delete) reached from mirroring buttons, a context menu, grid keys and a
 * double click, and a Close button. Each action handler puts the focus back in the grid, checks
 * that its action is enabled and runs its entry operation through Run. Add and Edit put the table
 * in append or edit state, show the derived list's edit dialog, then Post or Cancel. The grid's
 * current row and the table's RecNo follow each other both ways, with selecting_ stopping the
 * echo.
 */
#include "GenrList.h"

#include "Error.h"
#include "FieldCaptions.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace qv::ui {

namespace {

// Only a Yes answer to this question deletes the row.
constexpr const char* kConfirmDelete = "Are you sure you want to delete the current record?";

// A click on the button triggers the action, and each later change of the action's text, enabled
// state or visibility is copied onto the button.
QPushButton* ActionButton(QAction* action, const char* name, QWidget* parent) {
    auto* b = new QPushButton(action->text(), parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus); // not a tab stop
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [b, action] {
        b->setText(action->text());
        b->setEnabled(action->isEnabled());
        b->setVisible(action->isVisible());
    });
    return b;
}

} // namespace

TfrmGenrList::TfrmGenrList(ScheduleTable& table, std::vector<GridColumn> columns, Prompts& prompts,
                           const RegionalSettings& regional, QWidget* parent)
    : TfrmGenrForm(parent), prompts_(prompts), regional_(regional), table_(table) {
    resize(558, 314);

    // The model is a child of the dialog and goes with it; it shows only the grid columns the
    // derived list passed in.
    model_ = new ScheduleTableModel(table_, std::move(columns), regional_, this);
    grdDB = new QTableView(pnlForm);
    grdDB->setObjectName("grdDB");
    // Named for assistive technology by the table's caption: "subsidiaries beyond the page (Schedule C)".
    if (const TableCaption* caption = FindTableCaption(table_.Name()))
        grdDB->setAccessibleName(
            QString::fromUtf8(caption->Caption.data(), qsizetype(caption->Caption.size())));
    grdDB->setModel(model_);
    grdDB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDB->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDB->setShowGrid(true);
    grdDB->setWordWrap(false);
    grdDB->verticalHeader()->hide();
    // Every row has one height, which keeps a grid of any number of rows cheap to lay out.
    grdDB->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line of the grid's font plus 4 pixels; with 13-pixel lines each row is 17 pixels high.
    grdDB->verticalHeader()->setDefaultSectionSize(grdDB->fontMetrics().height() + 4);
    grdDB->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdDB->horizontalHeader()->setHighlightSections(false);
    // The selection shows also while the grid does not have the focus.
    QPalette palette = grdDB->palette();
    // The inactive palette group takes the active highlight colours, so an unfocused grid looks
    // focused.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    grdDB->setPalette(palette);
    const int charWidth = grdDB->fontMetrics().averageCharWidth();
    // Indices here serve both grid columns and designWidths_, which so holds exactly one design
    // width per grid column, in order.
    for (size_t i = 0; i < model_->GridColumns().size(); ++i) {
        const GridColumn& c = model_->GridColumns()[i];
        const ColumnDef& def = table_.Columns()[static_cast<size_t>(table_.ColumnIndex(c.Field))];
        // Without a width of its own a column is as wide as its display width in characters.
        const int displayWidth = def.Type == ColumnType::String ? def.Size : 10;
        // A width of the GridColumn above 0 is taken as is; otherwise a text column of Size 30 at
        // an average character width of 7 gives 30*7+8 = 218 pixels, and a non-text column 10*7+8
        // = 78.
        designWidths_.push_back(c.Width > 0 ? c.Width : displayWidth * charWidth + 8);
        grdDB->setColumnWidth(static_cast<int>(i), designWidths_.back());
    }
    auto* formLayout = new QVBoxLayout(pnlForm);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(grdDB);

    actAdd = new QAction("Add", this);
    actAdd->setObjectName("actAdd");
    actEdit = new QAction("Edit", this);
    actEdit->setObjectName("actEdit");
    actDrop = new QAction("Delete", this);
    actDrop->setObjectName("actDrop");
    // The actions are where the operations start: buttons, context menu, double click and grid
    // keys all end in these three handlers.
    connect(actAdd, &QAction::triggered, this, &TfrmGenrList::actAddExecute);
    connect(actEdit, &QAction::triggered, this, &TfrmGenrList::actEditExecute);
    connect(actDrop, &QAction::triggered, this, &TfrmGenrList::actDropExecute);

    pmuGrid = new QMenu(this);
    pmuGrid->setObjectName("pmuGrid");
    pmuGrid->addAction(actAdd);
    pmuGrid->addAction(actEdit);
    pmuGrid->addAction(actDrop);
    grdDB->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the clicked point, mapped from viewport coordinates to the screen.
    connect(grdDB, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmuGrid->popup(grdDB->viewport()->mapToGlobal(at)); });

    btnClose = new QPushButton("Close", pnlControls);
    btnClose->setObjectName("btnClose");
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &TfrmGenrList::btnCloseClick);
    btnAdd = ActionButton(actAdd, "btnAdd", pnlControls);
    btnEdit = ActionButton(actEdit, "btnEdit", pnlControls);
    btnDrop = ActionButton(actDrop, "btnDrop", pnlControls);
    for (QPushButton* b : {btnClose, btnAdd, btnEdit, btnDrop})
        ControlsLayout()->addWidget(b);
    ControlsLayout()->addStretch();

    // The filter turns Enter, Insert and Delete pressed in the grid into Edit, Add and Delete.
    grdDB->installEventFilter(this);
    connect(grdDB, &QAbstractItemView::doubleClicked, this, &TfrmGenrList::grdDBDblClick);
    connect(grdDB->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { CurrentRowChanged(current.row()); });
    // After a model reset the columns are measured again and the table's current row is selected
    // again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        FitColumns();
        SelectCurrentRow();
    });
    // A row's values are set after it was added (the edit dialog works on the added row): a wider
    // value widens its column then.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { FitColumns(); });
    // The actions start out matching whether the table has rows.
    RefreshActions();
}

void TfrmGenrList::showEvent(QShowEvent* event) {
    TfrmGenrForm::showEvent(event);
    // Measured once the grid is polished and laid out: before, its font and size are not yet those
    // it shows.
    FitColumns();
    // The enabled state and the selected row follow the table as it is when the dialog appears.
    RefreshActions();
    grdDB->setFocus(Qt::OtherFocusReason);
}

void TfrmGenrList::FitColumns() {
    // A column is as wide as its design, its title and the widest value among the rows the grid
    // measures (the first thousand), whichever is widest; it never narrows while the list is open.
    for (int i = 0; i < static_cast<int>(designWidths_.size()); ++i) {
        const int before = grdDB->columnWidth(i);
        grdDB->resizeColumnToContents(i);
        // The width before resizeColumnToContents takes part, so a column whose values got shorter
        // is not narrowed: design 100, contents 80 and before 120 give 120.
        const int wanted = std::max({designWidths_[static_cast<size_t>(i)], grdDB->columnWidth(i), before});
        if (grdDB->columnWidth(i) != wanted)
            grdDB->setColumnWidth(i, wanted);
    }
}

void TfrmGenrList::RefreshActions() {
    const bool rows = !table_.IsEmpty();
    actAdd->setEnabled(true);
    actAdd->setVisible(true);
    actEdit->setText("Edit");
    actEdit->setEnabled(rows);
    actEdit->setVisible(true);
    actDrop->setEnabled(rows);
    actDrop->setVisible(true);
    SelectCurrentRow();
}

void TfrmGenrList::SelectCurrentRow() {
    // Without rows, or while a row is appended or edited, the grid's selection is left alone; the
    // same goes when the grid already stands on the row.
    if (table_.IsEmpty() || table_.GetState() != ScheduleTable::State::Browse)
        return;
    const int row = static_cast<int>(table_.RecNo());
    if (grdDB->currentIndex().row() == row)
        return;
    // setCurrentIndex fires currentRowChanged; selecting_ keeps CurrentRowChanged from moving the
    // table back to the row it is coming from.
    selecting_ = true;
    const QModelIndex at = model_->index(row, 0);
    grdDB->selectionModel()->setCurrentIndex(at,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grdDB->scrollTo(at);
    selecting_ = false;
}

void TfrmGenrList::CurrentRowChanged(int row) {
    // A row of -1 comes when the grid has no current index.
    if (selecting_ || row < 0 || table_.GetState() != ScheduleTable::State::Browse)
        return;
    // Rows at or beyond RecordCount are ignored, as is the row the table already stands on.
    if (static_cast<size_t>(row) < table_.RecordCount() && table_.RecNo() != static_cast<size_t>(row))
        table_.MoveTo(static_cast<size_t>(row));
}

void TfrmGenrList::Run(void (TfrmGenrList::*operation)()) {
    // Only Error is caught; the table is cancelled before the message is shown, and any other
    // exception passes on to the caller.
    try {
        (this->*operation)();
    } catch (const Error& e) {
        table_.Cancel();
        prompts_.Error(e.what());
        RefreshActions();
    }
}

void TfrmGenrList::actAddExecute() {
    grdDB->setFocus(Qt::OtherFocusReason);
    // The grid's key filter calls these handlers directly rather than through the action, so a
    // disabled action is checked here.
    if (actAdd->isEnabled())
        Run(&TfrmGenrList::AddEntry);
}

void TfrmGenrList::actEditExecute() {
    grdDB->setFocus(Qt::OtherFocusReason);
    if (actEdit->isEnabled())
        Run(&TfrmGenrList::EditEntry);
}

void TfrmGenrList::actDropExecute() {
    grdDB->setFocus(Qt::OtherFocusReason);
    if (!actDrop->isEnabled())
        return;
    if (prompts_.Question(kConfirmDelete, Notices::Buttons::YesNo) == Notices::Answer::Yes)
        Run(&TfrmGenrList::DropEntry);
}

void TfrmGenrList::btnCloseClick() {
    grdDB->setFocus(Qt::OtherFocusReason);
    // Closing is a reject: the list gives no result of its own.
    reject();
}

void TfrmGenrList::grdDBDblClick() {
    // QAction::trigger does nothing while Edit is disabled, so a double click on an empty table
    // opens no dialog.
    actEdit->trigger();
}

void TfrmGenrList::EditPendingRow(bool append) {
    if (append)
        table_.Append();
    else
        table_.Edit();
    std::unique_ptr<TfrmGenrEdit> edit = CreateEdit();
    // The edit dialog turns OK without any change into Rejected, so such a close cancels the edit
    // instead of posting it.
    if (edit->exec() == QDialog::Accepted)
        table_.Post();
    else
        table_.Cancel();
    // The dialog is destroyed before the actions are refreshed and the table's row selected again.
    edit.reset();
    RefreshActions();
}

void TfrmGenrList::AddEntry() {
    EditPendingRow(true);
}

void TfrmGenrList::EditEntry() {
    EditPendingRow(false);
}

void TfrmGenrList::DropEntry() {
    table_.Delete();
    // Deleting the last row disables Edit and Delete.
    RefreshActions();
}

bool TfrmGenrList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdDB && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            actEditExecute();
            // Returning true keeps the key from the grid; any other key, or any event of another
            // object, goes on to the base filter.
            return true;
        case Qt::Key_Insert:
            actAddExecute();
            return true;
        case Qt::Key_Delete:
            actDropExecute();
            return true;
        default:
            break;
        }
    }
    return TfrmGenrForm::eventFilter(watched, event);
}

} // namespace qv::ui

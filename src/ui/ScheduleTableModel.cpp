/*
 * Shows a ScheduleTable in a Qt grid and lets its pending row take new values. Each grid column is
 * resolved to a table column once, at construction; values are read from the table on every data
 * call and formatted through the field codec, so only the row count is cached, in rows_.
 * TableChanged keeps that count current and is called by the table's listener on each change.
 * setData reads text through the codec and either stores the value or keeps the refusal of that
 * grid column. The table must outlive the model, whose destructor removes the listener.
 */
#include "ScheduleTableModel.h"

#include "Codepage1252.h"
#include "FieldCodec.h"

namespace qv::ui {

namespace {

// Pure-ASCII text is taken directly as Latin-1; any other text is converted from code page 1252 to
// UTF-8 first.
QString FromTable(std::string_view text) {
    return IsAscii(text) ? QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
                         : QString::fromStdString(Cp1252ToUtf8(text));
}

// A value of a stored row or of the pending row, as the codec writes it in a format.
QString Written(const ColumnDef& def, const codec::Value& value, std::string_view format,
                const RegionalSettings& regional) {
    // A blank value shows as empty text in every column type.
    if (value.Blank)
        return QString();
    // Text columns ignore the format.
    if (def.Type == ColumnType::String)
        return FromTable(value.Text);
    return QString::fromStdString(codec::Write(codec::KindOf(def), value, codec::Format(format), regional));
}

// The picture of a number column: its display format ("0.0000"), or none (the number as it is).
std::string_view PictureOf(const ColumnDef& def) {
    return def.DisplayFormat;
}

} // namespace

QString DisplayText(const ScheduleTable& table, size_t row, size_t column, const RegionalSettings& regional) {
    const ColumnDef& def = table.Columns()[column];
    const codec::Value value = codec::Load(table, row, column);
    // Amounts always use "%m", the currency format; other columns use their display format, or
    // none.
    return Written(def, value, def.Type == ColumnType::Currency ? std::string_view("%m") : PictureOf(def),
                   regional);
}

QString EditText(const ScheduleTable& table, int column, const RegionalSettings& regional) {
    const ColumnDef& def = table.Columns()[static_cast<size_t>(column)];
    // A null value is edited as empty text.
    if (table.IsNull(column))
        return QString();
    codec::Value value;
    // The value is taken from the table's current row by column type; a date is read through
    // AsFloat and wrapped as a date value.
    switch (def.Type) {
    case ColumnType::String:
        value = codec::Value::OfText(table.AsText(column));
        break;
    case ColumnType::Currency:
        value = codec::Value::OfMoney(table.AsMoney(column));
        break;
    case ColumnType::Float:
        value = codec::Value::OfDouble(table.AsFloat(column));
        break;
    case ColumnType::Date:
        value = codec::Value::OfDate(table.AsFloat(column));
        break;
    }
    // An amount shows its cents plainly, to be typed over: "1500.00".
    return Written(def, value, def.Type == ColumnType::Currency ? std::string_view("0.00") : PictureOf(def),
                   regional);
}

ScheduleTableModel::ScheduleTableModel(ScheduleTable& table, std::vector<GridColumn> columns,
                                       const RegionalSettings& regional, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)), regional_(regional) {
    // Field names are resolved once, so each data and setData call indexes fields_ directly.
    for (const GridColumn& c : columns_)
        fields_.push_back(table_.ColumnIndex(c.Field));
    // One refusal per grid column, each empty until a text is refused.
    refusals_.resize(columns_.size());
    rows_ = RowCountOfTable();
    // The listener captures this, which is why the destructor removes it.
    listener_ = table_.AddListener([this] { TableChanged(); });
}

int ScheduleTableModel::RowCountOfTable() const {
    // While appending, the pending row counts as one past the stored rows: 5 records in Insert
    // state give 6 rows, and the pending row is 5.
    return static_cast<int>(table_.RecordCount()) +
           (table_.GetState() == ScheduleTable::State::Insert ? 1 : 0);
}

int ScheduleTableModel::PendingRow() const {
    switch (table_.GetState()) {
    case ScheduleTable::State::Insert:
        return static_cast<int>(table_.RecordCount());
    case ScheduleTable::State::Edit:
        return static_cast<int>(table_.RecNo());
    case ScheduleTable::State::Browse:
        break;
    }
    return -1;
}

int ScheduleTableModel::ColumnOf(std::string_view field) const {
    const int column = table_.FindColumn(field);
    // When several grid columns show the same table column, the first one is returned.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == column)
            return static_cast<int>(i);
    return -1;
}

QString ScheduleTableModel::Refusal(int column) const {
    // A column out of range, or one never refused, gives empty text.
    return column >= 0 && static_cast<size_t>(column) < refusals_.size()
               ? refusals_[static_cast<size_t>(column)]
               : QString();
}

Qt::ItemFlags ScheduleTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the pending row is editable; in Browse state PendingRow is -1, so no row matches.
    if (index.isValid() && index.row() == PendingRow())
        f |= Qt::ItemIsEditable;
    return f;
}

bool ScheduleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() != PendingRow())
        return false;
    const size_t column = static_cast<size_t>(index.column());
    const int field = fields_[column];
    const std::string text = value.toString().toStdString();
    // The reader's kind comes from the table column's definition, through fields_, not from the
    // grid column.
    const codec::ReadResult r =
        codec::Read(codec::KindOf(table_.Columns()[static_cast<size_t>(field)]), text, regional_);
    if (!r) {
        // The refusal is kept for the field to show; the table keeps its value.
        refusals_[column] = QString::fromStdString(codec::RefusalMessage(text, r.Reason()));
        return false;
    }
    // Cleared on success, so Refusal reads empty for this column afterwards.
    refusals_[column].clear();
    codec::Store(table_, field, r.Get());
    emit dataChanged(index, index);
    return true;
}

ScheduleTableModel::~ScheduleTableModel() {
    table_.RemoveListener(listener_);
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
    // Rows beyond the cached count give nothing.
    if (!index.isValid() || index.row() >= rows_)
        return QVariant();
    const size_t field = static_cast<size_t>(fields_[static_cast<size_t>(index.column())]);
    // The pending row shows its pending values: for changing them (EditRole), or in the grid.
    const bool pending = index.row() == PendingRow();
    if (role == Qt::EditRole)
        return pending ? EditText(table_, static_cast<int>(field), regional_) : QVariant();
    if (role == Qt::DisplayRole && pending)
        return EditText(table_, static_cast<int>(field), regional_);
    if (role == Qt::DisplayRole)
        return DisplayText(table_, static_cast<size_t>(index.row()), field, regional_);
    if (role == Qt::TextAlignmentRole) {
        const bool number = table_.Columns()[field].Type != ColumnType::String;
        // Amounts, numbers and dates align right, texts left.
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return QVariant();
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(c.Title ? c.Title : c.Field);
    return QVariant();
}

void ScheduleTableModel::TableChanged() {
    // Rows come and go one at a time through the dialogs; a load or an empty may change any number.
    // The view asks again for what it shows, so a change of values costs only the visible rows.
    const int rows = RowCountOfTable();
    // A change of count resets the whole model; an unchanged count marks every cell changed and
    // lets the view reread the visible ones.
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
}

} // namespace qv::ui

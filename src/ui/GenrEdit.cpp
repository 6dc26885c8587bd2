#include "GenrEdit.h"

#include "FieldCaptions.h"
#include "FormStyle.h"
#include "MaskEdit.h"
#include "ScheduleTableModel.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QDataWidgetMapper>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Every column of the table, in its own order: model column and table column are the same.
std::vector<GridColumn> AllColumns(const ScheduleTable& table) {
    std::vector<GridColumn> columns;
    for (const ColumnDef& def : table.Columns())
        columns.push_back(GridColumn{def.Name.c_str()});
    return columns;
}

QString CapacityText(int used, int size) {
    return QStringLiteral("%1/%2").arg(used).arg(size);
}

} // namespace

TfrmGenrEdit::TfrmGenrEdit(ScheduleTable& table, const RegionalSettings& regional, QWidget* parent)
    : TfrmGenrForm(parent), table_(table),
      model_(new ScheduleTableModel(table, AllColumns(table), regional, this)),
      mapper_(new QDataWidgetMapper(this)) {
    mapper_->setModel(model_);
    mapper_->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);

    fields_ = new QGridLayout(pnlForm);
    fields_->setContentsMargins(0, 0, 0, 0);
    fields_->setVerticalSpacing(4);
    fields_->setColumnStretch(1, 1);

    btnOK = new QPushButton("OK", pnlControls);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton("Cancel", pnlControls);
    btnCancel->setObjectName("btnCancel");
    for (QPushButton* b : {btnOK, btnCancel}) {
        // Neither is the default button; Enter presses the one that has the focus. A click does not
        // take the focus from the field, whose text the closing hands to the row (or, for Cancel,
        // drops).
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        ControlsLayout()->addWidget(b);
    }
    ControlsLayout()->addStretch();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TfrmGenrEdit::AddField(const char* objectName, const QString& label, const char* field) {
    const int row = fields_->rowCount();
    const int column = model_->ColumnOf(field);
    const ColumnDef& def = table_.Columns()[static_cast<size_t>(table_.ColumnIndex(field))];
    QLineEdit* edit = nullptr;
    QLabel* capacity = nullptr;
    if (def.Type == ColumnType::String && !def.EditMask.empty()) {
        edit = new MaskEdit(QString::fromStdString(def.EditMask), pnlForm);
    } else {
        edit = new QLineEdit(pnlForm);
        if (def.Type != ColumnType::String) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else if (def.Size > 0) {
            edit->setMaxLength(def.Size);
            capacity = new QLabel(CapacityText(0, def.Size), pnlForm);
            capacity->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Capacity"));
            capacity->setToolTip(QStringLiteral("Characters used of the %1 the field holds").arg(def.Size));
            capacity->setEnabled(false);
        }
    }
    edit->setObjectName(objectName);
    SelectWholeTextOnClick(edit);
    auto* caption = new QLabel(label, pnlForm);
    // Named by its label; described by the column in the forms' words.
    caption->setBuddy(edit);
    edit->setAccessibleDescription(QString::fromStdString(ColumnTitle(table_.Name(), field)));
    auto* reason = new QLabel(pnlForm);
    reason->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Reason"));
    reason->setWordWrap(true);
    QPalette red = reason->palette();
    red.setColor(QPalette::WindowText, RefusalInk(red.color(QPalette::Window)));
    reason->setPalette(red);
    reason->hide();
    fields_->addWidget(caption, row, 0);
    fields_->addWidget(edit, row, 1);
    if (capacity != nullptr)
        fields_->addWidget(capacity, row, 2);
    fields_->addWidget(reason, row + 1, 1, 1, 2);
    mapper_->addMapping(edit, column);
    // The mapper's delegate would take Tab and Enter for itself, and keep the focus in a masked
    // field not yet filled; the keys and the handing over are this dialog's.
    edit->removeEventFilter(mapper_->itemDelegate());
    edit->installEventFilter(this);
    fieldList_.push_back(Field{edit, column, reason, capacity});
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
        if (Field* f = FieldOf(edit))
            eDescChange(*f);
    });
    if (fieldList_.size() > 1)
        setTabOrder(fieldList_[fieldList_.size() - 2].Edit, edit);
    setTabOrder(edit, btnOK);
    setTabOrder(btnOK, btnCancel);
    return edit;
}

void TfrmGenrEdit::SetClientSize(int width, int height) {
    design_ = QSize(width, height);
    FitHeight();
}

void TfrmGenrEdit::FitHeight() {
    if (design_.isEmpty())
        return;
    setFixedSize(design_.width(), qMax(design_.height(), layout()->totalHeightForWidth(design_.width())));
}

TfrmGenrEdit::Field* TfrmGenrEdit::FieldOf(QObject* edit) {
    for (Field& f : fieldList_)
        if (f.Edit == edit)
            return &f;
    return nullptr;
}

void TfrmGenrEdit::eDescChange(Field& field) {
    if (field.Capacity != nullptr)
        field.Capacity->setText(
            CapacityText(static_cast<int>(field.Edit->text().size()), field.Edit->maxLength()));
    if (loading_)
        return;
    field.Changed = true;
    modified_ = true;
}

void TfrmGenrEdit::showEvent(QShowEvent* event) {
    TfrmGenrForm::showEvent(event);
    FormActivate();
}

void TfrmGenrEdit::FormActivate() {
    loading_ = true;
    mapper_->setCurrentIndex(model_->PendingRow());
    loading_ = false;
    for (Field& f : fieldList_) {
        f.Changed = false;
        f.Edit->setCursorPosition(0);
        ShowRefusal(f, QString());
    }
    modified_ = false;
    if (!fieldList_.empty())
        fieldList_.front().Edit->setFocus(Qt::OtherFocusReason);
}

void TfrmGenrEdit::ShowRefusal(Field& field, const QString& reason) {
    if (reason.isEmpty()) {
        ClearRefused(field.Edit);
        field.Reason->hide();
    } else {
        MarkRefused(field.Edit, reason);
        field.Reason->setText(reason);
        field.Reason->show();
    }
    FitHeight();
}

bool TfrmGenrEdit::HandOver(Field& field) {
    if (!field.Changed)
        return true;
    const QByteArray property = field.Edit->metaObject()->userProperty().name();
    // The model shows the value as the row now holds it ("1500" becomes "1500.00"), through the
    // mapper; that is no change of the user's.
    loading_ = true;
    const bool taken = model_->setData(model_->index(model_->PendingRow(), field.Column),
                                       field.Edit->property(property.constData()), Qt::EditRole);
    loading_ = false;
    ShowRefusal(field, taken ? QString() : model_->Refusal(field.Column));
    field.Changed = !taken;
    return taken;
}

bool TfrmGenrEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Only the user leaving the field hands it over; focus lost to another window comes back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            if (Field* f = FieldOf(watched))
                HandOver(*f);
    }
    return TfrmGenrForm::eventFilter(watched, event);
}

void TfrmGenrEdit::done(int result) {
    // Cancel keeps nothing of the fields, so only OK hands them over; a refused text keeps the dialog
    // open with the focus in the first field that holds one.
    if (result == Accepted) {
        Field* refused = nullptr;
        for (Field& f : fieldList_)
            if (!HandOver(f) && refused == nullptr)
                refused = &f;
        if (refused != nullptr) {
            refused->Edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!modified_)
        result = Rejected;
    modified_ = false;
    TfrmGenrForm::done(result);
}

void TfrmGenrEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape does not close an edit dialog.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
            button->click();
        else if (FieldOf(focusWidget()) != nullptr)
            focusNextChild();
        event->accept();
        return;
    default:
        TfrmGenrForm::keyPressEvent(event);
    }
}

} // namespace qv::ui

#pragma once

#include "GenrForm.h"
#include "RegionalSettings.h"
#include "ScheduleTable.h"

#include <QString>
#include <vector>

class QDataWidgetMapper;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::ui {

class ScheduleTableModel;

// The generic edit dialog of one schedule row. Its fields are bound to the table's pending row (the
// list dialog has appended a row or started a change before the dialog opens) through the table's
// model and a QDataWidgetMapper: they show what the model gives, and a field hands its text to the
// model when the user leaves it and when the dialog closes with OK. The model reads it through the
// field codec; a text it cannot read stays in its field, marked, with the reason beside it, and OK
// is not taken while one does. The dialog itself converts nothing.
//
// The modified mark: cleared when the dialog opens, set by any change of a field's text. Closing
// with OK keeps the result only when the mark is set, so OK without a change counts as Cancel and
// the list dialog stores nothing.
//
// Keys: Enter in a field moves to the next one, as on the pages; Enter on a focused button presses
// it; Escape does not close the dialog. A click into a field selects its text.
class TfrmGenrEdit : public TfrmGenrForm {
public:
    TfrmGenrEdit(ScheduleTable& table, const RegionalSettings& regional, QWidget* parent = nullptr);

    bool Modified() const { return modified_; }

    // Closes with the closing rule above; stays open while a field's text is refused.
    void done(int result) override;

protected:
    // A labelled field for a table column, in tab order. Its kind follows the column: a text column
    // with an edit mask is a masked edit (its value keeps the literals and a space per blank), other
    // texts take at most the column's size in characters and show how many they hold, and a number
    // is right-aligned. A label may hold a line break.
    QLineEdit* AddField(const char* objectName, const QString& label, const char* field);
    // The client size of the dialog's design; it grows in height to show the reasons of refused texts.
    void SetClientSize(int width, int height);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    struct Field {
        QLineEdit* Edit;
        int Column;           // of the model
        QLabel* Reason;       // the reason a text was refused, shown below the field
        QLabel* Capacity;     // characters used of the column's size; nullptr for other fields
        bool Changed = false; // typed into since it last handed its text to the row
    };
    void FormActivate();
    void eDescChange(Field& field);
    // Hands a changed field's text to the row. False when it is refused: the field keeps the text,
    // marked, and the reason shows below it.
    bool HandOver(Field& field);
    void ShowRefusal(Field& field, const QString& reason);
    Field* FieldOf(QObject* edit);
    void FitHeight();

    ScheduleTable& table_;
    ScheduleTableModel* model_;
    QDataWidgetMapper* mapper_;
    QGridLayout* fields_;
    std::vector<Field> fieldList_;
    QSize design_;
    bool modified_ = false;
    bool loading_ = false;
};

} // namespace qv::ui

#pragma once

#include "DateValue.h"
#include "RegionalSettings.h"

#ifndef Q_MOC_RUN
#include "FieldCodec.h"
#endif

#include <QLineEdit>
#include <optional>

class QCalendarWidget;
class QFrame;
class QToolButton;

namespace qv::ui {

// A date field that may be empty. It shows the date in the user's short date format and takes a
// date typed in that format or as YYYY-MM-DD, read by the field codec; an emptied field is the date
// 0. A text that is not a date stays in the field when it is left, marked with the reason, and the
// field keeps the date it held before. The button at its right end (objectName "dropDown", or
// Alt+Down / F4) opens a calendar; choosing a day or closing the calendar emits closeUp().
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The text read: the date (0 when empty), or why the text is not a date.
    codec::ReadResult read() const;
    // Whole days since 30 December 1899; 0 when empty. While the user types, the date typed (or the
    // previous date when the text is not one).
    DateValue date() const;
    // 0 empties the field.
    void setDate(DateValue date);
    void setRegional(const RegionalSettings& regional);
    const RegionalSettings& regional() const { return regional_; }

    QToolButton* dropDownButton() const { return button_; }
    // The calendar of the drop-down, made when first asked for.
    QCalendarWidget* calendar();
    bool isCalendarShown() const;
    void showCalendar();
    void hideCalendar();

    // Shows the text as it stands again: the date when it can be read, otherwise the text marked
    // with the reason. What leaving the field does.
    void commitText();

signals:
    void closeUp();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDate(DateValue date);
    void chooseFromCalendar();

    DateValue date_ = 0;
    RegionalSettings regional_;
    QToolButton* button_;
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    bool popupOpen_ = false;
};

} // namespace qv::ui

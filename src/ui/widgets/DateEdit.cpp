/*
 * A line edit for dates whose text is read and written through the date codec under the current
 * regional settings, with a drop-down button that opens a calendar popup. date_ holds the last
 * accepted date. commitText runs on Return, on most focus losses and before the calendar opens. It
 * either adopts the typed text and rewrites it in the standard form, or marks the field refused
 * and leaves date_ alone. The popup is built on first use, and its Hide event, watched by
 * eventFilter, emits closeUp once per opening.
 */
#include "DateEdit.h"

#include "FormStyle.h"
#include "TrailingButton.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QVBoxLayout>
#include <cmath>

namespace qv::ui {

namespace {

QDate ToQDate(DateValue date) {
    const CivilDate d = DecodeDate(date);
    return QDate(d.Year, d.Month, d.Day);
}

DateValue FromQDate(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

} // namespace

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent), button_(new TrailingButton(this, ButtonGlyph::DropDown)) {
    ApplyFieldStyle(this);
    button_->setObjectName(QStringLiteral("dropDown"));
    connect(button_, &QToolButton::clicked, this, [this] {
        if (isCalendarShown())
            hideCalendar();
        else
            showCalendar();
    });
    connect(this, &QLineEdit::returnPressed, this, &DateEdit::commitText);
}

codec::ReadResult DateEdit::read() const {
    return codec::Read(codec::Kind::Date, text().toStdString(), regional_);
}

DateValue DateEdit::date() const {
    const codec::ReadResult r = read();
    // Text that cannot be read falls back to the last accepted date.
    return r ? r.Get().Date : date_;
}

void DateEdit::setDate(DateValue date) {
    // Drops the fractional part, so no time of day is kept.
    date_ = std::trunc(date);
    showDate(date_);
}

void DateEdit::setRegional(const RegionalSettings& regional) {
    // Reads the shown text under the old settings before switching, so the same date is rewritten
    // in the new format.
    date_ = date();
    regional_ = regional;
    showDate(date_);
}

void DateEdit::showDate(DateValue date) {
    const QString shown =
        QString::fromStdString(codec::Write(codec::Kind::Date, codec::Value::OfDate(date), {}, regional_));
    // Skipping an equal text leaves the cursor and selection where they are.
    if (shown != text())
        setText(shown);
    ClearRefused(this);
}

void DateEdit::commitText() {
    const codec::ReadResult r = read();
    if (!r) {
        // The typed text stays in the field so the user can correct it.
        MarkRefused(this, QString::fromStdString(codec::RefusalMessage(text().toStdString(), r.Reason())));
        return;
    }
    date_ = r.Get().Date;
    showDate(date_);
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu takes the focus for a moment, and another window may: the user is still
    // editing.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commitText();
}

QCalendarWidget* DateEdit::calendar() {
    // Made at the first opening: a page holds dozens of date edits and most never open.
    if (!calendar_) {
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setFrameShape(QFrame::Box);
        calendar_ = new QCalendarWidget(popup_);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(calendar_);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar_->setGridVisible(true);
        popup_->installEventFilter(this);
        connect(calendar_, &QCalendarWidget::clicked, this, &DateEdit::chooseFromCalendar);
        connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::chooseFromCalendar);
    }
    return calendar_;
}

bool DateEdit::isCalendarShown() const {
    return popup_ && popup_->isVisible();
}

void DateEdit::showCalendar() {
    if (isReadOnly())
        return;
    commitText();
    calendar();
    // A zero date opens the calendar on today.
    calendar_->setSelectedDate(date_ == 0 ? QDate::currentDate() : ToQDate(date_));
    QPoint below = mapToGlobal(QPoint(0, height()));
    popup_->adjustSize();
    popup_->move(below);
    // Set just before showing, so the Hide that eventFilter sees is known to close this opening.
    popupOpen_ = true;
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::hideCalendar() {
    if (popup_)
        popup_->hide();
}

void DateEdit::chooseFromCalendar() {
    setDate(FromQDate(calendar_->selectedDate()));
    hideCalendar();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (popup_ && watched == popup_ && event->type() == QEvent::Hide && popupOpen_) {
        popupOpen_ = false;
        emit closeUp();
    }
    return QLineEdit::eventFilter(watched, event);
}

} // namespace qv::ui

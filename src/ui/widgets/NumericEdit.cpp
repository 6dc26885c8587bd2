/*
 * Keeps a number field in step with its text through two fields: held_, the number rounded to the
 * format's decimals, and shown_, the text written for it. read() returns held_ whenever the text
 * still equals shown_, and otherwise parses the text with the codec. setAmount is the single place
 * that sets both and clears the refusal mark, so the format and regional setters read the amount
 * first and show it again afterwards. reformat, run on Enter and when the focus leaves, either
 * shows a readable text again or marks it refused; keyPressEvent filters typed characters through
 * MayBeTyped.
 */
#include "NumericEdit.h"

#include "Codepage1252.h"
#include "FormStyle.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <climits>

namespace qv::ui {

namespace {

// The char is cast through unsigned char so that bytes above 127 index the code page instead of
// going negative.
QString CharOf(char cp1252) {
    return QString(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(cp1252)))));
}

} // namespace

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent), format_(",0.00;(,0.00)") {
    ApplyFieldStyle(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::returnPressed, this, &NumericEdit::reformat);
    // Fills held_ and shown_, so read() of an untouched field returns held_ without parsing.
    setAmount(Decimal());
}

// The amount is read under the old format, because read() rounds to the format's decimals.
// Example: 2.125 held with three decimals, new format with two: RoundHalfEven gives 2.12, while
// Keep lets setAmount round half away from zero to 2.13.
void NumericEdit::setDisplayFormat(const QString& format, FormatChange change) {
    Decimal held = amount();
    format_ = NumberFormat(format.toStdString());
    if (change == FormatChange::RoundHalfEven)
        held = held.Rounded(format_.Decimals(), Rounding::HalfEven);
    setAmount(held);
}

void NumericEdit::setRegional(const RegionalSettings& regional) {
    // Read before the settings change, since the text was written with the old separators.
    const Decimal held = amount();
    regional_ = regional;
    setAmount(held);
}

codec::ReadResult NumericEdit::read() const {
    // An unchanged text gives back the held number exactly, with no second parse.
    if (text() == shown_)
        return codec::ReadResult::Accepted(codec::Value::OfNumber(held_));
    codec::ReadResult r = codec::Read(kind_, text().toStdString(), regional_);
    if (!r)
        return r;
    // A typed "1.005" in a two-decimal field reads as 1.01.
    return codec::ReadResult::Accepted(
        codec::Value::OfNumber(r.Get().Number.Rounded(format_.Decimals(), Rounding::HalfAwayFromZero)));
}

Decimal NumericEdit::amount() const {
    const codec::ReadResult r = read();
    return r ? r.Get().Number : held_;
}

void NumericEdit::setAmount(const Decimal& amount) {
    held_ = amount.Rounded(format_.Decimals(), Rounding::HalfAwayFromZero);
    const std::string shown = codec::Write(kind_, codec::Value::OfNumber(held_),
                                           {format_.Text(), Rounding::HalfAwayFromZero}, regional_);
    shown_ = QString::fromStdString(shown);
    // The text is set only when it differs, so an unchanged field keeps its cursor and selection.
    if (shown_ != text())
        setText(shown_);
    ClearRefused(this);
}

Money NumericEdit::money() const {
    // An amount with no Money form gives a default Money.
    return amount().ToMoney().value_or(Money());
}

void NumericEdit::setMoney(Money amount) {
    setAmount(Decimal::FromMoney(amount));
}

double NumericEdit::value() const {
    return amount().ToDouble();
}

void NumericEdit::setValue(double value) {
    setAmount(Decimal::FromDouble(value).value_or(Decimal()));
}

int NumericEdit::intValue() const {
    // An amount beyond int64 gives INT_MIN or INT_MAX by its sign; a smaller one is clamped, so
    // 3000000000 gives INT_MAX.
    const std::optional<int64_t> v = amount().Rounded(0, Rounding::HalfAwayFromZero).ToInt64();
    if (!v)
        return amount().IsNegative() ? INT_MIN : INT_MAX;
    return static_cast<int>(std::clamp<int64_t>(*v, INT_MIN, INT_MAX));
}

void NumericEdit::setIntValue(int value) {
    setAmount(Decimal::FromInt(value));
}

void NumericEdit::reformat() {
    const codec::ReadResult r = read();
    if (r)
        setAmount(r.Get().Number);
    else
        MarkRefused(this, QString::fromStdString(codec::RefusalMessage(text().toStdString(), r.Reason())));
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu takes the focus for a moment, and another window may: the user is still
    // editing.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        reformat();
}

bool NumericEdit::MayBeTyped(const QString& c) const {
    // Text of several characters at once is let through, and the codec judges it when the field is
    // read.
    if (c.size() != 1)
        return true;
    const QChar ch = c.front();
    if (ch.isDigit() && ch.unicode() < 128)
        return true;
    // Both separators may be typed whatever the settings: a slip must show, and be refused, rather
    // than vanish and leave a number a hundred times as large.
    if (c == QLatin1String(".") || c == QLatin1String(","))
        return !(wholeOnly_ && c == CharOf(regional_.DecimalSeparator));
    if (c == CharOf(regional_.DecimalSeparator))
        return !wholeOnly_;
    if (c == CharOf(regional_.ThousandSeparator) || c == QLatin1String(" "))
        return true;
    if (QStringLiteral("-+()$").contains(ch))
        return true;
    if (ch == QLatin1Char('%'))
        return kind_ == codec::Kind::Percentage;
    // Any other character goes in only if it is part of the regional currency string.
    return QString::fromStdString(Cp1252ToUtf8(regional_.CurrencyString)).contains(ch);
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    // The keypad's decimal key types the locale's decimal separator, whatever it prints.
    if ((event->modifiers() & Qt::KeypadModifier) &&
        (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        // In a whole-number field the keypad's decimal key types nothing.
        if (!wholeOnly_)
            insert(CharOf(regional_.DecimalSeparator));
        return;
    }
    // Typing keeps to what a number may hold; a text pasted arrives whole, and the codec judges it.
    const bool typing = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                        !event->text().isEmpty() && event->text().front().isPrint();
    if (typing && !MayBeTyped(event->text()))
        return;
    QLineEdit::keyPressEvent(event);
}

} // namespace qv::ui

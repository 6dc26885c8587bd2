#pragma once

#include "RegionalSettings.h"

#include <QLineEdit>

// moc of Qt 6.4 cannot read the standard library's <compare>, which Money.h needs; it needs none of
// these to do its work.
#ifndef Q_MOC_RUN
#include "Decimal.h"
#include "FieldCodec.h"
#include "Money.h"
#include "NumberFormat.h"
#endif

namespace qv::ui {

// A number field of the form pages: an amount, a percentage, a share count or a year. It holds the
// number its text shows, so the display format fixes the precision of what is read back: money() of
// a field showing "1,234.50" is exactly 1234.50. While the user types, the text is what they type;
// the field codec reads it by the field's kind and the regional settings. When the field is left (or
// Enter is pressed) a text it can read is shown again in the display format; one it cannot read
// stays as typed, marked with the reason, and the field keeps holding the number it held before.
class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class FormatChange {
        Keep,         // re-show the number in the new format (halves away from zero)
        RoundHalfEven // first round the number to the new decimals, halves to even
    };

    explicit NumericEdit(QWidget* parent = nullptr);

    void setKind(codec::Kind kind) { kind_ = kind; }
    codec::Kind kind() const { return kind_; }
    void setDisplayFormat(const QString& format, FormatChange change = FormatChange::Keep);
    QString displayFormat() const { return QString::fromStdString(format_.Text()); }
    // A whole-number field refuses the decimal separator as it is typed.
    void setWholeNumbersOnly(bool wholeOnly) { wholeOnly_ = wholeOnly; }
    bool wholeNumbersOnly() const { return wholeOnly_; }
    void setRegional(const RegionalSettings& regional);
    const RegionalSettings& regional() const { return regional_; }

    // The text read: the number (to the decimals the field shows, halves away from zero; a blank
    // field is 0), or why the text is not a number of the field's kind.
    codec::ReadResult read() const;

    // The number held: that of the text when it can be read, otherwise the one shown before.
    Decimal amount() const;
    void setAmount(const Decimal& amount);
    Money money() const;
    void setMoney(Money amount);
    double value() const;
    void setValue(double value);
    int intValue() const;
    void setIntValue(int value);

    // Shows the text as it stands again: in the display format when it can be read, otherwise
    // marked with the reason. What leaving the field does.
    void reformat();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool MayBeTyped(const QString& character) const;

    NumberFormat format_;
    RegionalSettings regional_;
    codec::Kind kind_ = codec::Kind::Amount;
    bool wholeOnly_ = false;
    Decimal held_;  // the number shown, to the decimals of the format
    QString shown_; // the text that shows it
};

} // namespace qv::ui

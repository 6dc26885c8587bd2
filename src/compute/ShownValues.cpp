/*
 * Turns amounts, doubles, percentages and dates into text for the program's sentences by passing
 * each value and a format pattern to codec::Write. Amounts, numbers and percentages use the fixed
 * kForms settings, and dates use the caller's regional settings.
 */
#include "ShownValues.h"

#include "FieldCodec.h"

#include <cmath>

namespace qv {

namespace {

// The sentences' numbers are the forms': United States conventions in every locale.
const RegionalSettings kForms = RegionalSettings::UnitedStates();

} // namespace

std::string ShownAmount(Money amount, bool sign) {
    // Units are ten-thousandths of a dollar, so a multiple of 100 has whole cents: 12,500 units
    // give "1.25" and 12,345 give "1.2345".
    const bool cents = amount.Units() % 100 == 0;
    const codec::Format format =
        sign ? (cents ? "+,0.00;-,0.00" : "+,0.0000;-,0.0000") : (cents ? ",0.00" : ",0.0000");
    return codec::Write(codec::Kind::Amount, codec::Value::OfMoney(amount), format, kForms);
}

std::string ShownNumber(double number, bool sign) {
    if (std::isnan(number))
        return "NaN";
    // Negative infinity always gets its minus sign, with or without `sign`.
    if (std::isinf(number))
        return number > 0 ? (sign ? "+Infinity" : "Infinity") : "-Infinity";
    return codec::Write(codec::Kind::Shares, codec::Value::OfDouble(number),
                        sign ? "+,0.####;-,0.####" : ",0.####", kForms);
}

std::string ShownPercentage(double percent) {
    return codec::Write(codec::Kind::Percentage, codec::Value::OfDouble(percent),
                        {"+,0.00 %;-,0.00 %", Rounding::HalfAwayFromZero}, kForms);
}

std::string ShownDate(DateValue date, const RegionalSettings& regional) {
    return codec::Write(codec::Kind::Date, codec::Value::OfDate(date), {}, regional);
}

} // namespace qv

#pragma once

// A few texts a preparer types or pastes into an amount, with what they are under United States and
// German settings. Every way a figure enters (the field codec itself, a field of the pages, a list's
// edit dialog, paste into either, a JSON string, a CSV cell) runs these same rows, so the tests show
// that all of them read a text alike.

#include "FieldCodec.h"
#include "RegionalSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {

// German conventions: a point groups, a comma separates the decimals, dates are day first.
inline RegionalSettings GermanSettings() {
    RegionalSettings r = RegionalSettings::UnitedStates();
    r.ShortDateFormat = "dd/mm/yyyy";
    r.DateSeparator = '.';
    r.ThousandSeparator = '.';
    r.DecimalSeparator = ',';
    r.CurrencyString = "\x80"; // the euro sign in Windows-1252
    r.CurrencyFormat = 3;
    r.NegativeCurrencyFormat = 8;
    return r;
}

enum class Locale { UnitedStates, German };

inline RegionalSettings SettingsOf(Locale locale) {
    return locale == Locale::German ? GermanSettings() : RegionalSettings::UnitedStates();
}

struct TypedAmount {
    const char* name;
    const char* text; // UTF-8, as typed or pasted
    // The amount read, as a plain number ("-2500.5"), or "!" and the reason it is refused.
    const char* unitedStates;
    const char* german;
};

inline constexpr const char* kUsSeparatorSlip =
    "!is not an amount: \",\" separates groups of three digits and \".\" the decimals";
inline constexpr const char* kGermanSeparatorSlip =
    "!is not an amount: \".\" separates groups of three digits and \",\" the decimals";

inline constexpr TypedAmount kTypedAmounts[] = {
    {"Grouped", "12,500", "12500", "12.5"},
    {"DollarAndCents", "$184,250.37", "184250.37", kGermanSeparatorSlip},
    {"Parentheses", "(2,500.50)", "-2500.5", kGermanSeparatorSlip},
    {"GermanGrouping", "1.234,56", kUsSeparatorSlip, "1234.56"},
    {"CommaDecimals", "1234,56", kUsSeparatorSlip, "1234.56"},
    {"PointDecimals", "1234.56", "1234.56", kGermanSeparatorSlip},
    {"PastedCell", "62,340.15\n", "62340.15", kGermanSeparatorSlip},
    {"FiveDecimals", "1.23456", "!has more than four decimals", kGermanSeparatorSlip},
    {"Percentage", "51%", "!is not an amount (such as 1,234.56)", "!is not an amount (such as 1.234,56)"},
};

// One row under one locale: a case of a parametrized test.
struct TypedAmountCase {
    TypedAmount row;
    Locale locale;

    const char* Expected() const { return locale == Locale::German ? row.german : row.unitedStates; }
    bool Refused() const { return Expected()[0] == '!'; }
    // The plain number of an accepted text.
    std::string Amount() const { return Expected(); }
    // The message of a refused text, as every entry point quotes it after its own place name.
    std::string Refusal() const { return codec::RefusalMessage(row.text, Expected() + 1); }
    // Whether the text can be typed key by key (a line end would press Enter).
    bool Typeable() const {
        return std::string_view(row.text).find_first_of("\r\n\t") == std::string_view::npos;
    }
    RegionalSettings Settings() const { return SettingsOf(locale); }
};

// Every row under both locales; under one only, when given.
inline std::vector<TypedAmountCase> TypedAmountCases(std::vector<Locale> locales = {Locale::UnitedStates,
                                                                                    Locale::German}) {
    std::vector<TypedAmountCase> cases;
    for (Locale locale : locales)
        for (const TypedAmount& row : kTypedAmounts)
            cases.push_back({row, locale});
    return cases;
}

// Typeable rows only, under both locales.
inline std::vector<TypedAmountCase> TypeableAmountCases() {
    std::vector<TypedAmountCase> cases;
    for (const TypedAmountCase& c : TypedAmountCases())
        if (c.Typeable())
            cases.push_back(c);
    return cases;
}

inline void PrintTo(const TypedAmountCase& c, std::ostream* os) {
    *os << c.row.name << (c.locale == Locale::German ? " (German)" : " (United States)");
}

inline std::string TypedAmountName(const ::testing::TestParamInfo<TypedAmountCase>& info) {
    return std::string(info.param.row.name) +
           (info.param.locale == Locale::German ? "German" : "UnitedStates");
}

} // namespace qv::test

#pragma once

#include <string>

namespace qv {

// The user's regional settings: how dates and numbers are typed and shown. The window and the
// command line take them from one place, FromEnvironment; the defaults are United States
// conventions, which the C and POSIX locales also mean and which the printed forms always use.
struct RegionalSettings {
    // Short date pattern: d, dd, m, mm, yy, yyyy, "/" for the date separator, other characters as
    // they are ("M/d/yyyy" is read as "m/d/yyyy").
    std::string ShortDateFormat = "m/d/yyyy";
    char DateSeparator = '/';
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';
    std::string CurrencyString = "$";
    // Placement of the currency symbol for positive amounts: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int CurrencyFormat = 0;
    // Negative amounts: 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-",
    // 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
    int NegativeCurrencyFormat = 0;
    int CurrencyDecimals = 2;
    // The first of the hundred years a two-digit year can mean; 0: fifty years before the current
    // year (so in 2026, "76" is 1976 and "75" is 2075).
    int TwoDigitYearStart = 0;

    static RegionalSettings UnitedStates() { return RegionalSettings(); }

    // The settings of the user's locale: on Windows the user's regional settings, elsewhere the
    // locale the environment names (LC_ALL, LC_NUMERIC, LC_TIME, LC_MONETARY, LANG). The C and
    // POSIX locales, and a locale the system does not have, give United States conventions. The
    // year of a short date is always written with four digits. Characters the single-byte code
    // page lacks become their nearest equivalent (a narrow no-break space groups as a no-break space).
    static RegionalSettings FromEnvironment();
};

} // namespace qv

// The regional settings of the environment: the one source the window and fti take them from.

#include "FieldCodec.h"
#include "RegionalSettings.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using qv::RegionalSettings;

namespace {

// Sets the locale variables of the environment for a scope and restores them after it.
class Locale {
public:
    // Every variable in kVars is saved and unset before LC_ALL is set, so the case's locale is the
    // only one in force and none of the runner's own settings leak into a category.
    explicit Locale(const char* lcAll) {
        for (const char* var : kVars) {
            const char* v = std::getenv(var);
            saved_.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(var);
        }
        setenv("LC_ALL", lcAll, 1);
    }
    // Puts back each saved value, and removes a variable that was unset at the start rather than
    // leaving it empty.
    ~Locale() {
        for (const auto& [var, value] : saved_) {
            if (value)
                setenv(var, value->c_str(), 1);
            else
                unsetenv(var);
        }
    }

private:
    static constexpr const char* kVars[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LANG"};
    // Holds the names from kVars, string literals that outlive the object, each with the value it
    // had or nullopt.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct LocaleCase {
    const char* name;
    const char* locale;
    const char* shortDate;
    char dateSeparator;
    char thousand;
    char decimal;
    const char* currency;
    int currencyFormat;
    int negativeCurrencyFormat;
    const char* july4th;
};

// Lets gtest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class FromEnvironment : public testing::TestWithParam<LocaleCase> {};

TEST_P(FromEnvironment, FillsEveryRegionalSetting) {
    const LocaleCase& c = GetParam();
    Locale scope(c.locale);
    const RegionalSettings r = RegionalSettings::FromEnvironment();
    EXPECT_EQ(r.ShortDateFormat, c.shortDate);
    EXPECT_EQ(r.DateSeparator, c.dateSeparator);
    EXPECT_EQ(r.ThousandSeparator, c.thousand);
    EXPECT_EQ(r.DecimalSeparator, c.decimal);
    EXPECT_EQ(r.CurrencyString, c.currency);
    EXPECT_EQ(r.CurrencyFormat, c.currencyFormat);
    EXPECT_EQ(r.NegativeCurrencyFormat, c.negativeCurrencyFormat);
    // Two currency decimals in every row, whatever the locale.
    EXPECT_EQ(r.CurrencyDecimals, 2);
    // Writing 4 July 2010 through the date codec shows that the pattern keeps '/' as a placeholder
    // for DateSeparator: Germany's dd/mm/yyyy with '.' gives 04.07.2010, and m/d gives 7/4/2010
    // with no leading zeros. The C row and a locale the system lacks both expect the United States
    // values.
    EXPECT_EQ(
        qv::codec::Write(qv::codec::Kind::Date, qv::codec::Value::OfDate(qv::EncodeDate(2010, 7, 4)), {}, r),
        c.july4th);
}

// The machines the tests run on have these locales (scripts/setup installs locales-all).
INSTANTIATE_TEST_SUITE_P(
    Locales, FromEnvironment,
    testing::Values(
        LocaleCase{"UnitedStates", "en_US.UTF-8", "m/d/yyyy", '/', ',', '.', "$", 0, 0, "7/4/2010"},
        LocaleCase{"Germany", "de_DE.UTF-8", "dd/mm/yyyy", '.', '.', ',', "\x80", 3, 8, "04.07.2010"},
        LocaleCase{"UnitedKingdom", "en_GB.UTF-8", "dd/mm/yyyy", '/', ',', '.', "\xA3", 0, 1, "04/07/2010"},
        LocaleCase{"France", "fr_FR.UTF-8", "dd/mm/yyyy", '/', '\xA0', ',', "\x80", 3, 8, "04/07/2010"},
        LocaleCase{"CMeansUnitedStates", "C", "m/d/yyyy", '/', ',', '.', "$", 0, 0, "7/4/2010"},
        LocaleCase{"MissingLocaleMeansUnitedStates", "xx_YY.UTF-8", "m/d/yyyy", '/', ',', '.', "$", 0, 0,
                   "7/4/2010"}),
    [](const auto& p) { return std::string(p.param.name); });

// With LC_ALL removed again, each category goes to its own variable; LC_TIME and LC_MONETARY stay
// unset, so dates and currency come from LANG while only numbers follow LC_NUMERIC.
TEST(FromEnvironment, EachCategoryFromItsOwnVariable) {
    Locale scope("C");
    unsetenv("LC_ALL");
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    const RegionalSettings r = RegionalSettings::FromEnvironment();
    EXPECT_EQ(r.DecimalSeparator, ',');
    EXPECT_EQ(r.ShortDateFormat, "m/d/yyyy");
    EXPECT_EQ(r.CurrencyString, "$");
}

} // namespace

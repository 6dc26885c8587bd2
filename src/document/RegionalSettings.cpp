#include "RegionalSettings.h"

#include "Codepage1252.h"

#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#endif

namespace qv {

namespace {

// Unicode characters of a locale text: UTF-8 when it is valid, otherwise single bytes (the Latin
// code sets of the older locales).
std::u32string CharactersOf(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        if (std::optional<char32_t> c = DecodeUtf8(text, i)) {
            out += *c;
        } else {
            out.clear();
            for (unsigned char b : text)
                out += b;
            break;
        }
    }
    return out;
}

// One character of a locale in the code page of the record texts; spaces of any width group as a
// no-break space.
char ByteOf(const std::u32string& text, char fallback) {
    if (text.empty())
        return fallback;
    const char32_t c = text.front();
    if (c == 0xA0 || c == 0x202F || c == 0x2009 || c == U' ')
        return '\xA0';
    const char byte = UnicodeToCp1252(c);
    return byte == '?' && c != U'?' ? fallback : byte;
}

std::string Cp1252Of(const std::u32string& text) {
    std::string out;
    for (char32_t c : text)
        out += UnicodeToCp1252(c);
    return out;
}

// The grouping separator where the locale has none: the one of the two usual characters that is
// not the decimal separator.
char GroupingFallback(char decimal) {
    return decimal == ',' ? '.' : ',';
}

#ifdef _WIN32

std::u32string LocaleText(LCTYPE item) {
    wchar_t buf[128];
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buf, 128);
    std::u32string out;
    for (int i = 0; i + 1 < n; ++i)
        out += static_cast<char32_t>(buf[i]);
    return out;
}

int LocaleNumber(LCTYPE item, int fallback) {
    const std::u32string text = LocaleText(item);
    if (text.empty())
        return fallback;
    int v = 0;
    for (char32_t c : text) {
        if (c < U'0' || c > U'9')
            return fallback;
        v = v * 10 + static_cast<int>(c - U'0');
    }
    return v;
}

// A Windows short date ("M/d/yyyy", "dd.MM.yyyy") in the pattern language of the settings, with
// the year always in four digits.
void ConvertShortDate(const std::u32string& format, RegionalSettings& r) {
    std::string pattern;
    char separator = 0;
    for (size_t i = 0; i < format.size();) {
        const char32_t c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == U'd' && run <= 2) {
            pattern += run == 2 ? "dd" : "d";
        } else if (c == U'M' && run <= 2) {
            pattern += run == 2 ? "mm" : "m";
        } else if (c == U'y') {
            pattern += "yyyy";
        } else if (c == U'\'') {
            const size_t close = format.find(U'\'', i + 1);
            const size_t end = close == std::u32string::npos ? format.size() : close;
            pattern += '"' + Cp1252Of(format.substr(i + 1, end - i - 1)) + '"';
            i = end + 1;
            continue;
        } else if (c == U'd' || c == U'M' || c == U'g') {
            return; // day or month names and eras have no place in a date that is typed
        } else {
            for (size_t k = 0; k < run; ++k) {
                if (separator == 0 && c != U' ')
                    separator = UnicodeToCp1252(c);
                pattern += UnicodeToCp1252(c) == separator ? '/' : UnicodeToCp1252(c);
            }
        }
        i += run;
    }
    r.ShortDateFormat = pattern;
    if (separator != 0)
        r.DateSeparator = separator;
}

RegionalSettings ReadEnvironment() {
    RegionalSettings r;
    ConvertShortDate(LocaleText(LOCALE_SSHORTDATE), r);
    r.DecimalSeparator = ByteOf(LocaleText(LOCALE_SDECIMAL), '.');
    r.ThousandSeparator = ByteOf(LocaleText(LOCALE_STHOUSAND), GroupingFallback(r.DecimalSeparator));
    const std::u32string currency = LocaleText(LOCALE_SCURRENCY);
    if (!currency.empty())
        r.CurrencyString = Cp1252Of(currency);
    r.CurrencyFormat = LocaleNumber(LOCALE_ICURRENCY, 0);
    r.NegativeCurrencyFormat = LocaleNumber(LOCALE_INEGCURR, 0);
    r.CurrencyDecimals = LocaleNumber(LOCALE_ICURRDIGITS, 2);
    return r;
}

#else

// The name of the locale the environment asks for in a category, as setlocale resolves LC_ALL,
// LC_x and LANG.
std::string LocaleName(const char* category) {
    for (const char* var : {"LC_ALL", category, "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0')
            return v;
    }
    return "C";
}

bool IsUnitedStates(const std::string& name) {
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0 || name.rfind("en_US", 0) == 0;
}

// A locale of one category, released at the end of the scope; empty when the system lacks it.
class CategoryLocale {
public:
    CategoryLocale(int mask, const char* category) {
        const std::string name = LocaleName(category);
        if (!IsUnitedStates(name))
            loc_ = newlocale(mask, name.c_str(), static_cast<locale_t>(0));
    }
    ~CategoryLocale() {
        if (loc_ != static_cast<locale_t>(0))
            freelocale(loc_);
    }
    CategoryLocale(const CategoryLocale&) = delete;
    CategoryLocale& operator=(const CategoryLocale&) = delete;

    explicit operator bool() const { return loc_ != static_cast<locale_t>(0); }
    std::u32string Text(nl_item item) const { return CharactersOf(nl_langinfo_l(item, loc_)); }
    locale_t Get() const { return loc_; }

private:
    locale_t loc_ = static_cast<locale_t>(0);
};

// A strftime date format such as "%d.%m.%Y" as a short date pattern ("dd/mm/yyyy" with the
// separator '.'); the settings stay as they are when it has other parts.
void ConvertShortDate(const std::u32string& format, RegionalSettings& r) {
    std::string pattern;
    char32_t separator = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == U'%' && i + 1 < format.size()) {
            const char32_t c = format[++i];
            if (c == U'd' || c == U'e')
                pattern += "dd";
            else if (c == U'm')
                pattern += "mm";
            else if (c == U'Y' || c == U'y')
                pattern += "yyyy";
            else
                return;
        } else {
            if (separator == 0)
                separator = format[i];
            else if (separator != format[i])
                return;
            pattern += '/';
        }
    }
    const char byte = UnicodeToCp1252(separator);
    if (separator == 0 || (byte == '?' && separator != U'?'))
        return;
    r.ShortDateFormat = pattern;
    r.DateSeparator = byte;
}

// The currency layouts of the settings from those of a POSIX locale: whether the symbol precedes,
// whether a space separates it, and where the sign goes.
void ConvertCurrency(const lconv& lc, RegionalSettings& r) {
    const std::u32string symbol = CharactersOf(lc.currency_symbol != nullptr ? lc.currency_symbol : "");
    if (!symbol.empty())
        r.CurrencyString = Cp1252Of(symbol);
    if (lc.frac_digits != CHAR_MAX)
        r.CurrencyDecimals = lc.frac_digits;
    if (lc.p_cs_precedes != CHAR_MAX && lc.p_sep_by_space != CHAR_MAX)
        r.CurrencyFormat = (lc.p_cs_precedes != 0 ? 0 : 1) + (lc.p_sep_by_space != 0 ? 2 : 0);
    if (lc.n_cs_precedes == CHAR_MAX || lc.n_sep_by_space == CHAR_MAX || lc.n_sign_posn == CHAR_MAX ||
        lc.n_sign_posn > 4)
        return;
    // By precedes and space, then by the sign's place: 0 parentheses, 1 before all, 2 after all,
    // 3 before the symbol, 4 after the symbol.
    static constexpr int kNegative[2][2][5] = {{{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},
                                               {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}}};
    r.NegativeCurrencyFormat = kNegative[lc.n_cs_precedes != 0 ? 1 : 0][lc.n_sep_by_space != 0 ? 1 : 0]
                                        [static_cast<size_t>(lc.n_sign_posn)];
}

RegionalSettings ReadEnvironment() {
    RegionalSettings r;
    if (CategoryLocale time(LC_TIME_MASK, "LC_TIME"); time)
        ConvertShortDate(time.Text(D_FMT), r);
    if (CategoryLocale numeric(LC_NUMERIC_MASK, "LC_NUMERIC"); numeric) {
        r.DecimalSeparator = ByteOf(numeric.Text(RADIXCHAR), '.');
        r.ThousandSeparator = ByteOf(numeric.Text(THOUSEP), GroupingFallback(r.DecimalSeparator));
    }
    if (CategoryLocale monetary(LC_MONETARY_MASK, "LC_MONETARY"); monetary) {
        // localeconv answers for the calling thread's locale.
        const locale_t previous = uselocale(monetary.Get());
        ConvertCurrency(*localeconv(), r);
        uselocale(previous);
    }
    return r;
}

#endif

} // namespace

RegionalSettings RegionalSettings::FromEnvironment() {
    return ReadEnvironment();
}

} // namespace qv

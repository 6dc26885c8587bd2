/*
 * Implements the compare command: reads its arguments, imports the prior and current returns into
 * separate documents, each with its own schedule tables, and passes both to CompareReturns with
 * the threshold. The resulting ReturnComparison is only formatted here, never changed, either as
 * JSON or as text. ComparisonAsText converts each text line from code page 1252 to UTF-8 before
 * adding it to the output.
 */
#include "Codepage1252.h"
#include "Commands.h"
#include "CompareReturns.h"
#include "Error.h"
#include "FieldCaptions.h"
#include "ImportReturn.h"
#include "InputFile.h"
#include "ReturnJson.h"
#include "ShownValues.h"
#include "uFranchise.h"

#include <charconv>
#include <cmath>

namespace qv::cli {

namespace {

// A percentage as the command line takes it: a plain decimal number, not negative.
double ParseThreshold(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format takes no exponent, so "1e3" stops at the 'e', leaves r.ptr short of end and
    // is refused; "-5" parses and is refused by value < 0.
    auto r = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(value) || value < 0)
        throw UsageError("--threshold takes a percentage, such as 25 or 12.5");
    return value;
}

std::string ComparisonAsJson(const ReturnComparison& c) {
    std::string out = "{\"fields\": [";
    for (size_t i = 0; i < c.Fields.size(); ++i) {
        const FieldChange& f = c.Fields[i];
        out += i == 0 ? "\n  " : ",\n  ";
        // The percentage is rounded to two decimals: 12.3456 becomes round(1234.56) = 1235, then
        // 12.35.
        out += "{\"field\": " + JsonString(DefOf(f.Field).Name) + ", \"before\": " + ValueJson(f.Before) +
               ", \"after\": " + ValueJson(f.After) +
               ", \"change\": " + (f.Change ? ValueJson(*f.Change) : "null") +
               ", \"percent\": " + (f.Percent ? DoubleJson(std::round(*f.Percent * 100) / 100) : "null") +
               ", \"flagged\": " + (f.Flagged ? "true" : "false") + "}";
    }
    // The closing bracket goes on its own indented line only after at least one entry, so an empty
    // list prints as "[]".
    out += c.Fields.empty() ? "],\n \"tables\": [" : "\n ],\n \"tables\": [";
    for (size_t i = 0; i < c.Tables.size(); ++i) {
        const TableChange& t = c.Tables[i];
        out += i == 0 ? "\n  " : ",\n  ";
        // An empty column name is written as JSON null rather than as an empty string.
        out += "{\"table\": " + JsonString(t.Table) +
               ", \"column\": " + (t.Column.empty() ? "null" : JsonString(t.Column)) +
               ", \"before\": " + ValueJson(t.Before) + ", \"after\": " + ValueJson(t.After) + "}";
    }
    out += c.Tables.empty() ? "]}\n" : "\n ]}\n";
    return out;
}

std::string ComparisonAsText(const ReturnComparison& c, double threshold, const RegionalSettings& regional) {
    std::string out;
    size_t flagged = 0;
    for (const FieldChange& f : c.Fields) {
        // The flagged count is kept while the lines are built, for the summary line at the end.
        flagged += f.Flagged ? 1 : 0;
        std::string line = (f.Flagged ? "* " : "  ") + FieldTitle(f.Field) + ": " +
                           ShownValue(f.Before, regional) + " -> " + ShownValue(f.After, regional);
        const std::string change = ShownChange(f), percent = ShownPercent(f);
        // The parenthesis appears only when ShownChange gives text, and the percentage only inside
        // it.
        if (!change.empty())
            line += " (" + change + (percent.empty() ? "" : ", " + percent) + ")";
        out += Cp1252ToUtf8(line) + '\n';
    }
    for (const TableChange& t : c.Tables)
        out += Cp1252ToUtf8("  " + TableChangeTitle(t) + ": " + ShownValue(t.Before, regional) + " -> " +
                            ShownValue(t.After, regional)) +
               '\n';
    // A comparison with nothing in it gives this one sentence instead of the count line.
    if (c.Empty())
        return "The two returns do not differ.\n";
    // For example, one field, two tables and one flag give "1 field and 2 table totals differ; 1
    // changed by more than", then the threshold and "% (marked *)".
    out += std::to_string(c.Fields.size()) + (c.Fields.size() == 1 ? " field" : " fields") + " and " +
           std::to_string(c.Tables.size()) + (c.Tables.size() == 1 ? " table total" : " table totals") +
           " differ; " + std::to_string(flagged) + " changed by more than " + ShownNumber(threshold) +
           " % (marked *)\n";
    return out;
}

} // namespace

// fti compare PRIOR CURRENT [--json] [--threshold PERCENT]: last year's return beside this year's,
// every field that differs in the order of the forms, with the change and its percentage, and the
// schedule tables by their rows and totals. A change of more than the threshold (25 %) is flagged.
int CmdCompare(Context& ctx, const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool json = false;
    std::optional<double> threshold;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--threshold") {
            // A second --threshold is refused rather than letting the later value win.
            if (threshold)
                throw UsageError("--threshold given twice");
            if (i + 1 >= args.size())
                throw UsageError("--threshold takes a value");
            threshold = ParseThreshold(args[++i]);
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError("unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    // An empty argument passes the option checks as a file and is refused here.
    if (files.size() != 2 || files[0].empty() || files[1].empty())
        throw UsageError("compare takes two files: last year's return and this year's");

    // Each return with schedule tables of its own. A 2004-2009 file is converted and both are
    // computed, as Open does.
    Tdm priorTables;
    // The prior return gets its own Tdm, so its schedule tables stay apart from those of the
    // current return made by ctx.NewReturn.
    Services priorServices{priorTables, ctx.notices, *ctx.settings, ctx.services.regional};
    Franchise prior(2010, priorServices);
    auto current = ctx.NewReturn();
    for (auto [doc, file] : {std::pair{&prior, files[0]}, std::pair{current.get(), files[1]}}) {
        // Said once here; opening a missing file would say it twice, as the window's Open does.
        if (!FileExists(file))
            throw Error(msg::FileDoesNotExist(file));
        const ImportResult imported = ImportReturn(*doc, file);
        // Checked after each import, so a failure in the prior return stops the command before the
        // current one is opened.
        ctx.CheckNoErrorShown();
        if (imported.ConvertedFrom())
            ctx.notices.Information(ConvertedMessage(imported.EditionYear));
    }
    // The same percentage goes to the comparison and to the text summary, so the summary names the
    // threshold actually used.
    const double percent = threshold.value_or(kDefaultCompareThreshold);
    const ReturnComparison comparison = CompareReturns(prior, *current, percent);
    ctx.out << (json ? ComparisonAsJson(comparison)
                     : ComparisonAsText(comparison, percent, ctx.services.regional));
    return 0;
}

} // namespace qv::cli

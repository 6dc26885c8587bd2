#include "Codepage1252.h"
#include "Commands.h"
#include "ComputeReturn.h"
#include "Error.h"
#include "Explanation.h"
#include "FieldCaptions.h"
#include "ImportReturn.h"
#include "InputFile.h"
#include "ReturnJson.h"
#include "uFranchise.h"

#include <optional>

namespace qv::cli {

namespace {

// A figure of a line in the encoding `fti show` gives that line's field.
std::string FigureJson(const FieldDef& def, const Figure& f) {
    switch (def.Kind) {
    case FieldKind::Money:
        return MoneyJson(Money::FromUnits(static_cast<int64_t>(f.Num / f.Den)));
    case FieldKind::Double:
    case FieldKind::Date:
        return DoubleJson(f.Real);
    case FieldKind::Int32:
        return std::to_string(static_cast<int64_t>(f.Num));
    case FieldKind::YesNo:
        return JsonString(
            Cp1252ToUtf8(f.Num == 0 ? std::string() : std::string(1, static_cast<char>(f.Num))));
    default:
        return "null";
    }
}

std::string UsedByJson(const std::vector<FieldId>& usedBy) {
    std::string out = "[";
    for (size_t i = 0; i < usedBy.size(); ++i)
        out += (i == 0 ? "" : ", ") + JsonString(DefOf(usedBy[i]).Name);
    return out + "]";
}

std::string ExplanationJson(const Explanation& e, const Explanations& all) {
    const FieldDef& def = DefOf(e.Field());
    std::string out = "{\"field\": " + JsonString(def.Name) + ", \"value\": " + FigureJson(def, e.Value()) +
                      ",\n   \"text\": " + JsonString(e.Text()) +
                      ",\n   \"rule\": " + (e.Rule().empty() ? std::string("null") : JsonString(e.Rule())) +
                      ",\n   \"inputs\": [";
    bool first = true;
    for (const ExplainedInput& in : e.Inputs()) {
        out += first ? "" : ", ";
        first = false;
        if (in.IsTable()) {
            out += "{\"table\": " + JsonString(in.Table) + ", \"column\": " + JsonString(in.Column) +
                   ", \"rows\": " + std::to_string(in.Rows) + ", \"value\": " +
                   MoneyJson(Money::FromUnits(static_cast<int64_t>(in.Value.Num / in.Value.Den))) + "}";
        } else {
            const FieldDef& input = DefOf(in.Field);
            out +=
                "{\"field\": " + JsonString(input.Name) + ", \"value\": " + FigureJson(input, in.Value) + "}";
        }
    }
    return out + "],\n   \"usedBy\": " + UsedByJson(all.UsedBy(e.Field())) + "}";
}

// A line the user sets: what it is and what uses it, with its value from the record.
std::string EntryJson(FieldId id, const ReturnRecord& record, const Explanations& all) {
    const FieldDef& def = DefOf(id);
    const std::vector<FieldId> usedBy = all.UsedBy(id);
    return "{\"field\": " + JsonString(def.Name) + ", \"value\": " + FieldValueJson(record, def) +
           ",\n   \"text\": " + JsonString(EntryText(id, usedBy)) +
           ",\n   \"rule\": null,\n   \"inputs\": [],\n   \"usedBy\": " + UsedByJson(usedBy) + "}";
}

std::string ExplanationLines(const Explanation& e) {
    std::string out = e.Text() + "\n";
    if (!e.Rule().empty())
        out += "    rule: " + std::string(e.Rule()) + "\n";
    for (const ExplainedInput& in : e.Inputs()) {
        out += "    ";
        if (in.IsTable())
            out += std::string(in.Table) + "." + std::string(in.Column) + ", " + std::to_string(in.Rows) +
                   (in.Rows == 1 ? " row" : " rows");
        else
            out += DefOf(in.Field).Name;
        out += " = " + in.ValueText() + "  (" + in.Title() + ")\n";
    }
    return out;
}

// The fields named on the command line, each a named field of the record; unknown names are an error
// that names them all.
std::vector<FieldId> NamedFields(const std::vector<std::string>& names) {
    std::vector<FieldId> fields;
    std::string unknown;
    for (const std::string& name : names) {
        const FieldDef* def = FindRecordField(name);
        const auto id = def == nullptr ? FieldId::Count : static_cast<FieldId>(def - kRecordFields);
        if (def == nullptr || !HasCaption(id)) {
            unknown += (unknown.empty() ? "" : ", ") + name;
            continue;
        }
        fields.push_back(id);
    }
    if (!unknown.empty())
        throw Error((unknown.find(", ") == std::string::npos ? "Unknown field: " : "Unknown fields: ") +
                    unknown);
    return fields;
}

} // namespace

// fti explain FILE [FIELD...] [--json]: how each computed line of the return was made, from the
// computation itself: every computed line in the order of the forms, or the lines named, as text or
// as a JSON array. A named line the user sets is described with the computed lines that use it.
// When the computation stops, the lines made before the stop are explained and the command fails
// with the computation's message.
int CmdExplain(Context& ctx, const std::vector<std::string>& args) {
    std::string file;
    std::vector<std::string> names;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
            continue;
        }
        if (!a.empty() && a[0] == '-')
            throw UsageError("unknown option '" + a + "'");
        if (file.empty())
            file = a;
        else
            names.push_back(a);
    }
    if (file.empty())
        throw UsageError("explain takes a file");
    const std::vector<FieldId> named = NamedFields(names);
    if (!FileExists(file))
        throw Error(msg::FileDoesNotExist(file));
    auto doc = ctx.NewReturn();
    // A 2004-2009 file is converted first, as show does.
    ImportReturn(*doc, file, {.RecomputeLoaded = false});
    ctx.CheckNoErrorShown();
    Explanations explanations;
    std::optional<Error> stopped;
    try {
        ComputeReturn(*doc, &explanations);
    } catch (const Error& e) {
        stopped = e;
    }

    // What to write, in the order of the forms.
    std::vector<std::string> parts;
    auto wanted = [&](FieldId id) {
        return named.empty() || std::find(named.begin(), named.end(), id) != named.end();
    };
    for (const FieldCaption& c : FieldCaptions()) {
        if (!wanted(c.Id))
            continue;
        if (const std::optional<Explanation> e = explanations.Of(c.Id))
            parts.push_back(json ? ExplanationJson(*e, explanations) : ExplanationLines(*e));
        else if (!named.empty() && !stopped)
            parts.push_back(json ? EntryJson(c.Id, doc->Record, explanations)
                                 : EntryText(c.Id, explanations.UsedBy(c.Id)) + "\n");
    }
    if (json) {
        ctx.out << "[";
        for (size_t i = 0; i < parts.size(); ++i)
            ctx.out << (i == 0 ? "\n  " : ",\n  ") << parts[i];
        ctx.out << (parts.empty() ? "]\n" : "\n]\n");
    } else {
        for (size_t i = 0; i < parts.size(); ++i)
            ctx.out << (i == 0 ? "" : "\n") << parts[i];
    }
    if (stopped)
        throw *stopped;
    return 0;
}

} // namespace qv::cli

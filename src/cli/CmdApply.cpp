#include "AtomicFile.h"
#include "Commands.h"
#include "Error.h"
#include "ImportReturn.h"
#include "InputFile.h"
#include "JsonChanges.h"
#include "ReturnChanges.h"
#include "uFranchise.h"

#include <algorithm>

namespace qv::cli {

namespace {

// The whole of a file the user names as input (UTF-8 path).
std::string ReadInput(const std::string& path) {
    std::optional<InputFile> in = OpenInputFile(path);
    if (!in)
        throw Error(msg::FileDoesNotExist(path));
    std::string bytes(static_cast<size_t>(in->Size), '\0');
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in->File.get());
    if (got != bytes.size() || std::ferror(in->File.get()))
        throw Error(msg::CannotOpen(path, "the file could not be read whole"));
    return bytes;
}

// Refuses a return file to write that is one of the files the changes come from, under whatever
// name: it would be replaced by the return.
void CheckNotAnInput(const std::string& written, const ChangeFiles& files) {
    std::vector<std::string> inputs;
    if (!files.Json.empty())
        inputs.push_back(files.Json);
    for (const auto& table : files.Csv)
        inputs.push_back(table.second);
    for (const std::string& input : inputs) {
        if (SameFile(written, input))
            throw Error("The return cannot be written over the changes file " + msg::FileName(input) + ".");
    }
}

} // namespace

void ApplyChangeFiles(Franchise& doc, const ChangeFiles& files, const RegionalSettings& regional) {
    ReturnChanges changes(doc, files.ReplaceRows, regional);
    if (!files.Json.empty())
        ReadJsonChanges(ReadInput(files.Json), files.Json, changes);
    for (const auto& [table, csv] : files.Csv)
        changes.ApplyCsv(table, ReadInput(csv), csv);
    changes.Finish();
}

bool ParseChangeOption(const std::vector<std::string>& args, size_t& i, ChangeFiles& files) {
    const std::string& a = args[i];
    if (a == "--replace-rows") {
        files.ReplaceRows = true;
        return true;
    }
    if (a == "--table") {
        if (i + 1 >= args.size())
            throw UsageError("--table takes NAME=FILE.csv");
        const std::string& tableFile = args[++i];
        const size_t eq = tableFile.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == tableFile.size())
            throw UsageError("--table takes NAME=FILE.csv");
        files.Csv.emplace_back(tableFile.substr(0, eq), tableFile.substr(eq + 1));
        return true;
    }
    return false;
}

// fti apply RETURN [CHANGES.json] [-o OUT] [--table NAME=FILE.csv ...] [--replace-rows]: puts the
// figures of CHANGES.json and of the CSV files into the return, recomputes it and saves it to
// RETURN, or to OUT, under the lock of the file written; never over one of the changes files. The changes
// file may be left out when --table gives rows. Every value is checked before anything is written: one that
// does not fit ends the command and leaves every file as it was. A 2004-2009 return is converted first and
// saved only to an OUT of its own, as fti compute does.
int CmdApply(Context& ctx, const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    ChangeFiles files;
    std::optional<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (ParseOutOption(args, i, out) || ParseChangeOption(args, i, files))
            continue;
        if (!a.empty() && a[0] == '-')
            throw UsageError("unknown option '" + a + "'");
        positional.push_back(a);
    }
    const bool tables = !files.Csv.empty();
    if (positional.empty() || positional.size() > 2 || (positional.size() == 1 && !tables) ||
        std::any_of(positional.begin(), positional.end(), [](const std::string& p) { return p.empty(); }))
        throw UsageError("apply takes a return and a CHANGES.json file, --table NAME=FILE.csv, or both");
    const std::string& file = positional[0];
    if (positional.size() == 2)
        files.Json = positional[1];
    CheckNotAnInput(out.value_or(file), files);
    UpdateReturn(ctx, file, out,
                 [&](Franchise& doc) { ApplyChangeFiles(doc, files, ctx.services.regional); });
    return 0;
}

} // namespace qv::cli

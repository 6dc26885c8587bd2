#pragma once

#include "CliNotices.h"
#include "Services.h"
#include "uDataMod.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qv {
class Franchise;
}

namespace qv::cli {

// A command line that does not fit the usage: exit status 2 with the usage text.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

// Everything one run of the tool shares: the data module, the notices, the settings and the
// regional settings, and the output streams.
class Context {
public:
    Context(std::ostream& out, std::ostream& err);

    std::ostream& out;
    std::ostream& err;
    Tdm dm;
    CliNotices notices;
    std::unique_ptr<Settings> settings;
    Services services;

    // A new 2010 return.
    std::unique_ptr<Franchise> NewReturn();
    // Fails (exit 1) when a message box reported an error, such as a missing file.
    void CheckNoErrorShown() const;
};

// Runs the tool on its arguments (without the program name) and gives the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The files that put figures into a return: a CHANGES.json and CSV files of table rows.
struct ChangeFiles {
    std::string Json;                                     // empty: none
    std::vector<std::pair<std::string, std::string>> Csv; // table name, CSV file
    bool ReplaceRows = false;
};
// Reads --table NAME=FILE.csv and --replace-rows at args[i] (advancing i past a value); false
// when args[i] is neither.
bool ParseChangeOption(const std::vector<std::string>& args, size_t& i, ChangeFiles& files);
// Applies the files to the return and recomputes it; a value that does not fit is an error. The CSV
// files are read in the regional settings given.
void ApplyChangeFiles(Franchise& doc, const ChangeFiles& files, const RegionalSettings& regional);

// Reads "-o OUT" at args[i] (advancing i past OUT); false when args[i] is not -o. A second -o or
// one without a file is a usage error.
bool ParseOutOption(const std::vector<std::string>& args, size_t& i, std::optional<std::string>& out);

// A return that a command recomputes and saves again, read as Open reads it: a 2004-2009 file is
// converted first. A missing file is an error; so is a converted return without an output file
// of its own (`out` absent, or the very file read under any name), since a prior-year file is
// never written over.
struct ReturnToSave {
    std::unique_ptr<Franchise> Doc;
    std::optional<int> ConvertedFrom;
};
ReturnToSave OpenReturnToSave(Context& ctx, const std::string& file, const std::optional<std::string>& out);
// The read-modify-write of compute and apply as one locked step (UpdateReturnFile): under the lock of
// the file written (`out`, or `file` itself), the return is read as OpenReturnToSave reads it,
// `change` changes it, and it is saved. Another writer holding that lock is waited for a few seconds,
// then the command fails with "The File <file> is in use by ...".
ReturnToSave UpdateReturn(Context& ctx, const std::string& file, const std::optional<std::string>& out,
                          const std::function<void(Franchise&)>& change);

// The commands, one per file.
int CmdNew(Context& ctx, const std::vector<std::string>& args);
int CmdShow(Context& ctx, const std::vector<std::string>& args);
int CmdCompute(Context& ctx, const std::vector<std::string>& args);
int CmdConvert(Context& ctx, const std::vector<std::string>& args);
int CmdPrint(Context& ctx, const std::vector<std::string>& args);
int CmdApply(Context& ctx, const std::vector<std::string>& args);
int CmdCheck(Context& ctx, const std::vector<std::string>& args);
int CmdCompare(Context& ctx, const std::vector<std::string>& args);
int CmdExplain(Context& ctx, const std::vector<std::string>& args);

} // namespace qv::cli

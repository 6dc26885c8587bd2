/*
 * Turns the tool's arguments into one command's run. Run builds a single Context and answers
 * --help and --version itself. Otherwise it finds the first argument in the command table and
 * hands that command the remaining arguments. The exit status follows the outcome: the command's
 * own result on success, 2 for a UsageError (after the usage text), and 1 for any other exception.
 */
#include "Commands.h"

#include "Error.h"
#include "uFranchise.h"

#include <iostream>

namespace qv::cli {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  fti new OUT [--from CHANGES.json] [--table NAME=FILE.csv ...]\n"
    "                                    write a new 2010 return, filled from the changes\n"
    "  fti show FILE [--compute]         print the return as JSON\n"
    "  fti compute FILE [-o OUT]         recompute and save (to FILE, or to OUT)\n"
    "  fti convert PRIOR OUT             convert a 2004-2009 return into a current one and save it\n"
    "  fti print FILE [-o OUT.pdf] [--forms LIST] [--whole-dollars|--cents] [--combined|--separate]\n"
    "            [--template PATH] [--no-draft|--final]\n"
    "                                    LIST: 200, bs, bcd, a, mm, 200f and worksheet, by commas\n"
    "  fti apply RETURN [CHANGES.json] [-o OUT] [--table NAME=FILE.csv ...] [--replace-rows]\n"
    "                                    put figures into a return, recompute and save it\n"
    "  fti check FILE [--json]           list what may be wrong with the return; exit 1 on an error\n"
    "  fti explain FILE [FIELD...] [--json]\n"
    "                                    how each computed line was made, from which entries\n"
    "  fti compare PRIOR CURRENT [--json] [--threshold PERCENT]\n"
    "                                    last year's return beside this year's, line by line;\n"
    "                                    changes beyond PERCENT (25) are marked\n";

// The program's file version, the same for fti and the window (set by the build).
constexpr const char* kVersion = QV_FILE_VERSION;

// One entry of the dispatch table: the exact name typed as the first argument and the function
// that runs it.
struct Command {
    const char* name;
    int (*run)(Context&, const std::vector<std::string>&);
};

constexpr Command kCommands[] = {
    {"new", CmdNew},         {"show", CmdShow},       {"compute", CmdCompute},
    {"convert", CmdConvert}, {"print", CmdPrint},     {"apply", CmdApply},
    {"check", CmdCheck},     {"explain", CmdExplain}, {"compare", CmdCompare},
};

} // namespace

// The members are initialised in their declaration order in Context, so dm, notices and settings
// already exist when services takes references to them; notices write to the error stream.
Context::Context(std::ostream& o, std::ostream& e)
    : out(o), err(e), notices(e),
      settings(std::make_unique<MemorySettings>()), services{dm, notices, *settings,
                                                             RegionalSettings::FromEnvironment()} {}

std::unique_ptr<Franchise> Context::NewReturn() {
    return std::make_unique<Franchise>(2010, services);
}

void Context::CheckNoErrorShown() const {
    if (notices.ErrorShown())
        throw Error(notices.LastError());
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Context ctx(out, err);
    try {
        if (args.empty())
            throw UsageError("no command given");
        if (args[0] == "--help" || args[0] == "-h") {
            out << "fti: Oklahoma franchise tax returns on the command line (Quorvex " << kVersion << ")\n"
                << kUsage;
            return 0;
        }
        if (args[0] == "--version") {
            out << "fti " << kVersion << '\n';
            return 0;
        }
        // Names are matched exactly, so "Print" or "pr" falls through to the unknown-command usage
        // error.
        for (const Command& c : kCommands) {
            if (args[0] == c.name)
                return c.run(ctx, std::vector<std::string>(args.begin() + 1, args.end()));
        }
        throw UsageError("unknown command '" + args[0] + "'");
    } catch (const UsageError& e) {
        err << "fti: " << e.what() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& e) {
        // Flushed first so that what the command already wrote to out appears before the error
        // message when both streams go to one terminal.
        out.flush();
        // A message a notice already printed is not repeated.
        if (!(ctx.notices.ErrorShown() && ctx.notices.LastError() == e.what()))
            err << Printable(e.what()) << '\n';
        return 1;
    }
}

} // namespace qv::cli

#pragma once

#include "Error.h"

#include <string>
#include <string_view>

// The print runs: what a run prints and in which order, where its PDF goes, and the two commands
// Print and Print Selected with the settings they read.

namespace qv {

class Franchise;

// Which forms a run prints. Every form by default, as Print does; the computation worksheet, which
// no form asks for, only when chosen.
struct FormSelection {
    bool Form200 = true;
    bool BalanceSheet = true;
    bool SchedBCD = true;
    bool SchedA = true;
    bool MinMax = true;
    bool Form200F = true;
    bool Worksheet = false;

    bool Any() const {
        return Form200 || BalanceSheet || SchedBCD || SchedA || MinMax || Form200F || Worksheet;
    }
};

// The two page orders: Print's (Form 200, minimum/maximum, Schedule A, Schedules B-C-D, balance
// sheet, Form 200-F) and Print Selected's (Form 200, balance sheet, Schedules B-C-D, Schedule A,
// minimum/maximum, Form 200-F).
enum class PageOrder { PrintAll, PrintSelected };

// Messages of a print run, exactly as the user sees them.
namespace msg {
inline constexpr std::string_view SaveBeforePrinting =
    "Please save the return before printing it: the PDF is written next to the return file.";
// "The PDF cannot be written over the return file " + name + "."
inline std::string PdfOverReturnFile(std::string_view returnFile) {
    return "The PDF cannot be written over the return file " + FileName(returnFile) + ".";
}
// "The PDF cannot be written over the form template " + name + "."
inline std::string PdfOverTemplate(std::string_view templateFile) {
    return "The PDF cannot be written over the form template " + FileName(templateFile) + ".";
}
// "The form template "<file>" cannot be read: <reason>": a run that stops before it writes anything.
inline std::string TemplateCannotBeRead(std::string_view templateFile, std::string_view reason) {
    return "The form template \"" + FileName(templateFile) + "\" cannot be read: " + std::string(reason);
}
// "Cannot write "<file>": <reason>": the PDF could not be written; an earlier file stays as it was.
inline std::string CannotWritePdf(std::string_view pdfFile, std::string_view reason) {
    return "Cannot write \"" + FileName(pdfFile) + "\": " + std::string(reason);
}
} // namespace msg

// The file name of the form template, looked for in the program folder.
inline constexpr std::string_view kTemplateFileName = "base.ftb";
// Where the print runs take the template from: the program folder, as in the build tree and a
// Windows installation, or else the program's data folder of an installation under a prefix
// (bin/../share/quorvex/). When neither holds it, the program folder's path, whose loading fails
// with the print run's own message.
std::string TemplatePathIn(const std::string& programFolder);
// The PDF beside a return file: its path with the extension replaced by ".pdf" (a name without
// extension gets ".pdf" appended). UTF-8 paths.
std::string PdfPathOf(const std::string& returnFileName);

// Refuses (an error) a PDF path that names the return file itself, which the print would destroy.
void CheckPdfPath(const std::string& returnFile, const std::string& pdfPath);

// A whole print run on a return: recomputes it, reads the print settings, and writes the chosen
// forms in the given order to pdfPath from the template at templatePath, then the computation
// worksheet when it is chosen, explained by the very computation whose figures the forms show. While
// the return has errors (and the setting "PrintDraft" is on), every page, the worksheet's too, carries
// the draft mark and so does the PDF's title. A pdfPath that names the return file itself is refused
// (CheckPdfPath). True when the PDF was written. A run that fails (a template that is missing, a folder
// or not a whole PDF; a PDF that cannot be written) writes nothing, so an earlier PDF stays byte for
// byte, and says so in one message through the return's notices, naming the file and the reason.
bool PrintReturn(Franchise& doc, const FormSelection& forms, PageOrder order, const std::string& templatePath,
                 const std::string& pdfPath);

// Print: recomputes the return and writes the PDF of every form, in Print's order, next to the
// return file under its name with the extension ".pdf", on the template in the program folder.
// A return never saved has no place for its PDF and is refused with an error. True when the PDF
// was written.
bool PrintAll(Franchise& doc);
// Print Selected: as PrintAll, for the forms chosen in its dialog and in its order.
bool PrintSelected(Franchise& doc, bool balanceSheet, bool schedBCD, bool form200F, bool minMax, bool schedA,
                   bool form200);
// The same for a selection that may also hold the computation worksheet.
bool PrintSelected(Franchise& doc, const FormSelection& forms);

// The setting "PrintDraft" (absent: yes): a return with errors prints marked as a draft.
bool ReadMarkDrafts(const Franchise& doc);
// The whole-dollar flag of the return from the setting "WholeDollars" (absent: no).
void ReadWholeDollars(Franchise& doc);
// The setting "CombineSchedules" (absent: yes): the balance-sheet schedules share pages.
bool ReadCombineSchedules(const Franchise& doc);

} // namespace qv
